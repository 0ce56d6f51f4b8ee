#include "MapFixture.h"

#include "core/Date.h"
#include "map/SeasonSettings.h"

#include <cmath>

namespace
{
	const std::vector<std::string> ONE_PROVINCE = {"aaa", "aaa"};

	// Winter and spring as in the designer's example, then summer and autumn; each season's hsv_north starts
	// with its own index, so a blend shows in the colours; tree phases a month apart with gaps between them.
	const char* const FOUR_SEASONS =
		"winter = { start_date = 1.12.1 end_date = 1.2.28 hsv_north = { 0 10 20 } colorbalance_south = { 1 1 1 } }\n"
		"spring = { start_date = 1.3.15 end_date = 1.5.31 hsv_north = { 1 40 80 } colorbalance_south = { 2 2 2 } }\n"
		"summer = { start_date = 1.6.1 end_date = 1.8.31 hsv_north = { 2 0 0 } }\n"
		"autumn = { start_date = 1.9.1 end_date = 1.11.20 hsv_north = { 3 0 0 } }\n"
		"tree_winter = { start_date = 1.12.1 end_date = 1.12.31 }\n"
		"tree_winter2 = { start_date = 1.1.10 end_date = 1.2.10 }\n"
		"tree_spring = { start_date = 1.3.1 end_date = 1.3.31 }\n"
		"tree_spring2 = { start_date = 1.4.10 end_date = 1.5.10 }\n"
		"tree_summer = { start_date = 1.6.1 end_date = 1.6.30 }\n"
		"tree_summer2 = { start_date = 1.7.10 end_date = 1.8.10 }\n"
		"tree_autumn = { start_date = 1.9.1 end_date = 1.9.30 }\n"
		"tree_autumn2 = { start_date = 1.10.10 end_date = 1.11.10 }\n";

	// A day with the blend expected on it: from which season or phase to which, and how far.
	struct SDay
	{
		const char* date;
		int first, second;
		float weight;
	};
}

class SeasonSettings : public CMapFixture
{
protected:
	// The settings of a map whose seasons file holds the text.
	CSeasonSettings& ReadSettings(const std::string& text)
	{
		WriteMap(ONE_PROVINCE, "", "seasons = \"seasons.txt\"\n");
		WriteMapFile("seasons.txt", text);
		CMap& map = Load();
		map.ReadSeasons();
		return map.GetSeasonSettings();
	}
};

// Inside a season its colours hold unblended; between two seasons they blend by the day (up to and including the
// next season's first day), and the blend runs across the new year from autumn into winter. Dates of any year
// fall into the seasons by month and day.
TEST_F(SeasonSettings, BlendsTheNeighbouringSeasonsByDay)
{
	CSeasonSettings& settings = ReadSettings(FOUR_SEASONS);
	const SDay days[] = {
		{"1805.1.1", 0, 0, 0.0f},
		{"1805.12.15", 0, 0, 0.0f},
		{"1805.3.8", 0, 1, 8.0f / 15.0f},
		{"1806.3.15", 0, 1, 1.0f},
		{"1806.3.20", 1, 1, 0.0f},
		{"1700.6.10", 2, 2, 0.0f},
		{"1805.11.25", 3, 0, 5.0f / 11.0f},
	};
	for (const auto& day : days)
	{
		SCOPED_TRACE(day.date);
		settings.Update(CDate::FromString(day.date));
		EXPECT_EQ(settings.GetFirstSeason(), day.first);
		EXPECT_EQ(settings.GetSecondSeason(), day.second);
		EXPECT_FLOAT_EQ(settings.GetSeasonWeight(), day.weight);
		const CSeason::Colour& north = settings.GetColour(CSeason::HSV_NORTH);
		const CSeason::Colour& first = settings.GetSeason(day.first).GetColour(CSeason::HSV_NORTH);
		const CSeason::Colour& second = settings.GetSeason(day.second).GetColour(CSeason::HSV_NORTH);
		for (int i = 0; i < 4; ++i)
			EXPECT_FLOAT_EQ(north[i], first[i] + (second[i] - first[i]) * day.weight) << i;
	}
	settings.Update(CDate::FromString("1805.3.8"));
	const CSeason::Colour expected = {8.0f / 15.0f, 10.0f + 30.0f * 8.0f / 15.0f, 20.0f + 60.0f * 8.0f / 15.0f, 0.0f};
	for (int i = 0; i < 4; ++i)
		EXPECT_FLOAT_EQ(settings.GetColour(CSeason::HSV_NORTH)[i], expected[i]) << i;
	EXPECT_FLOAT_EQ(settings.GetColour(CSeason::COLORBALANCE_SOUTH)[0], 1.0f + 8.0f / 15.0f);
}

// The eight tree phases blend alike, and the last blends into the first over the new year.
TEST_F(SeasonSettings, BlendsTreePhasesAlike)
{
	CSeasonSettings& settings = ReadSettings(FOUR_SEASONS);
	const SDay days[] = {
		{"1805.12.10", 0, 0, 0.0f},
		{"1805.1.5", 0, 1, 5.0f / 10.0f},
		{"1805.4.5", 2, 3, 5.0f / 10.0f},
		{"1805.10.20", 7, 7, 0.0f},
		{"1805.11.20", 7, 0, 10.0f / 21.0f},
	};
	for (const auto& day : days)
	{
		SCOPED_TRACE(day.date);
		settings.Update(CDate::FromString(day.date));
		EXPECT_EQ(settings.GetFirstTreePhase(), day.first);
		EXPECT_EQ(settings.GetSecondTreePhase(), day.second);
		EXPECT_FLOAT_EQ(settings.GetTreeWeight(), day.weight);
	}
}

// A season that ends the day the next one starts gives weight 0 on that day rather than a division by zero.
TEST_F(SeasonSettings, DoesNotDivideByZeroWhereSeasonsMeet)
{
	CSeasonSettings& settings = ReadSettings("winter = { start_date = 1.1.1 end_date = 1.3.1 hsv_north = { 1 1 1 } }\n"
											 "spring = { start_date = 1.3.1 end_date = 1.6.1 hsv_north = { 5 5 5 } }\n"
											 "summer = { start_date = 1.6.1 end_date = 1.9.1 }\n"
											 "autumn = { start_date = 1.9.1 end_date = 1.12.1 }\n");
	settings.Update(CDate::FromString("1805.3.1.12"));
	EXPECT_EQ(settings.GetFirstSeason(), 0);
	EXPECT_EQ(settings.GetSecondSeason(), 1);
	EXPECT_EQ(settings.GetSeasonWeight(), 0.0f);
	EXPECT_FALSE(std::isnan(settings.GetColour(CSeason::HSV_NORTH)[0]));
	EXPECT_EQ(settings.GetColour(CSeason::HSV_NORTH)[0], 1.0f);
}

// An unknown key is logged with its place and skipped whole, block and all, at the top and inside a season;
// a colour's numbers beyond the third are passed over and its fourth component stays 0.
TEST_F(SeasonSettings, SkipsUnknownKeysWholeAndExtraNumbers)
{
	CSeasonSettings& settings = ReadSettings("monsoon = { autumn = { hsv_north = { 9 9 9 } } }\n"
											 "winter = { fog = { dense = yes } hsv_north = { 1 2 3 4 5 } end_date = 1.2.1 }\n"
											 "spring = { start_date = 1.3.1 end_date = 1.5.1 }\n");
	EXPECT_EQ(Logged(LOG_ERROR), (std::vector<std::string>{"Unknown field 'monsoon' in seasons file map/seasons.txt, line 1\n",
									 "Unknown field 'fog' in seasons file map/seasons.txt, line 2\n"}));
	EXPECT_EQ(settings.GetSeason(0).GetColour(CSeason::HSV_NORTH), (CSeason::Colour{1.0f, 2.0f, 3.0f, 0.0f}));
	EXPECT_EQ(settings.GetSeason(3).GetColour(CSeason::HSV_NORTH), (CSeason::Colour{}));
	settings.Update(CDate::FromString("1805.1.15"));
	EXPECT_EQ(settings.GetFirstSeason(), 0);
	settings.Update(CDate::FromString("1805.3.10"));
	EXPECT_EQ(settings.GetFirstSeason(), 1);
	EXPECT_EQ(settings.GetSecondSeason(), 1);
}

// Without a seasons file the settings stay as they were made: no colour, seasons 0 and 1, weight 0.
TEST_F(SeasonSettings, StayAsMadeWithoutAFile)
{
	WriteMap(ONE_PROVINCE, "", "seasons = \"seasons.txt\"\n");
	CMap& map = Load();
	map.ReadSeasons();
	const CSeasonSettings& settings = map.GetSeasonSettings();
	EXPECT_EQ(settings.GetFirstSeason(), 0);
	EXPECT_EQ(settings.GetSecondSeason(), 1);
	EXPECT_EQ(settings.GetSeasonWeight(), 0.0f);
	EXPECT_EQ(settings.GetColour(CSeason::HSV_CENTER), (CSeason::Colour{}));
	EXPECT_TRUE(Logged(LOG_ERROR).empty());
}
