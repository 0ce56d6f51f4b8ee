/*
 * Checks the effects that change a province's own values: tax, nationalism, manpower, revolt risk,
 * buildings, culture and names. The fixture places the scope at FRA and province 1, and the tests
 * run script text there and read the province back, or compare the tooltip that describes the same
 * text. Names or values that can't be used must be logged and leave the province as it was. A
 * recording idler stands in where the refresh of the map is tested.
 */
#include "StateEffectTestSupport.h"

#include "gamestate/NullIdlerServices.h"

namespace
{
// Remembers which province labels and views the effects asked to refresh.
class CRenameRecorder : public CNullIdlerServices
{
public:
	void UpdateProvinceName(int provinceId) override { labels.push_back(provinceId); }
	void RefreshProvinceView(int provinceId) override { views.push_back(provinceId); }

	std::vector<int> labels;
	std::vector<int> views;
};

class ProvinceAttributeEffectTest : public CStateEffectWorld
{
protected:
	void SetUp() override
	{
		CStateEffectWorld::SetUp();
		Place(m_Scope, FRA, 1);
	}
};

TEST_F(ProvinceAttributeEffectTest, ValuesStayInTheirBounds)
{
	// 5 - 20 would be -15 and is held at 0. The next change starts from that 0, so adding 3 gives
	// 3 and not -12.
	Province(1)->SetBaseTax(CFixedPoint(5), false);
	Run("base_tax = -20");
	EXPECT_EQ(Province(1)->GetBaseTax(), CFixedPoint());
	Run("base_tax = 3");
	EXPECT_EQ(Province(1)->GetBaseTax(), CFixedPoint(3));

	// 8 + 4 = 12 is held at 10, and the next change counts from there: 10 - 30 = -20, where an
	// unheld 12 would have given -18.
	Province(1)->AddNationalism(8);
	Run("nationalism = 4");
	EXPECT_EQ(Province(1)->GetNationalism(), 10);
	Run("nationalism = -30");
	EXPECT_EQ(Province(1)->GetNationalism(), -20);

	Province(1)->SetManpower(CFixedPoint(2), false);
	Run("change_manpower = 0.5");
	// Raw values count thousandths, so 2500 is 2 + 0.5.
	EXPECT_EQ(Province(1)->GetManpower(), CFixedPoint::FromRaw(2500));
	Run("change_manpower = -10");
	EXPECT_EQ(Province(1)->GetManpower(), CFixedPoint());

	Province(1)->SetRevoltRisk(CFixedPoint(1), false);
	Run("revolt_risk = -2");
	EXPECT_EQ(Province(1)->GetStoredRevoltRisk(), CFixedPoint());
	// Revolt risk starts again from the held 0 and ends at 2.5; the two population effects in the
	// same run leave it alone.
	Run("revolt_risk = 2.5\ncitysize = 1000\nmultiply_citysize = 2");
	EXPECT_EQ(Province(1)->GetStoredRevoltRisk(), CFixedPoint::FromRaw(2500));
}

// Every line byte for byte; the population lines show though nothing changes.
TEST_F(ProvinceAttributeEffectTest, Tooltips)
{
	// The colour letter follows what is good for the province: a loss of base tax is R and a gain
	// of people G, but for revolt risk the gain is R and the loss G. A factor of 1.5 shows as its
	// distance from 1, +50.0%. For GBR the line opens with the country's name.
	const struct
	{
		const char* text;
		int country;
		const char* line;
	} cases[] = {
		{"base_tax = -20", FRA, "Lose \xA7R" "20\xA7W base tax in \xA7YWestreach\xA7W"},
		{"citysize = 500", FRA, "Gain \xA7G" "500\xA7W people in \xA7YWestreach\xA7W"},
		{"nationalism = 4", FRA, "Gain \xA7G" "4\xA7W years of nationalism in \xA7YWestreach\xA7W"},
		{"multiply_citysize = 1.5", FRA, "\xA7R+50.0%\xA7W people in \xA7YWestreach\xA7W"},
		{"multiply_citysize = 1.5", GBR, "\xA7YBrennish Crown\xA7W: \xA7R+50.0%\xA7W people in \xA7YWestreach\xA7W"},
		{"revolt_risk = -2", FRA, "Lose \xA7G" "2.00\xA7W (\xA7G-300.0%\xA7W) revolt risk in \xA7YWestreach\xA7W"},
		{"revolt_risk = 1", FRA, "Gain \xA7R" "1.00\xA7W (\xA7R" "0.0%\xA7W) revolt risk in \xA7YWestreach\xA7W"},
		{"change_manpower = 0.5", FRA, "Gain \xA7G+30.00\xA7! men in \xA7YWestreach\xA7W"},
		{"add_building = fort2", FRA, "Build \xA7YPalisade II\xA7W in \xA7YWestreach\xA7W"},
		{"remove_building = fort2", FRA, ""},
		{"culture = valdorian", FRA, "\xA7YWestreach\xA7W becomes \xA7Yvaldorian\xA7W"},
		{"change_province_name = Newhaven", FRA, "Westreach is renamed Newhaven"},
		{"rename_capital = Oldtown", FRA, "Westreach is renamed Oldtown"},
	};
	for (const auto& c : cases)
	{
		// The effects are only described and never run, so each case finds the same province,
		// still named Westreach and without a fort.
		Place(m_Scope, c.country, 1);
		EXPECT_EQ(Describe(c.text), CEffect::Line(c.line)) << c.text;
	}
}

// A building already there, or a higher one of its chain, shows nothing; an unknown name is logged.
TEST_F(ProvinceAttributeEffectTest, Buildings)
{
	// Building fort2 makes fort1 count as present too, since it is lower in the same chain.
	// Tearing down fort2 later takes only that step away and leaves fort1.
	Run("add_building = fort2");
	EXPECT_TRUE(Province(1)->HasBuilding(*Building("fort2")));
	EXPECT_TRUE(Province(1)->HasBuilding(*Building("fort1")));
	EXPECT_EQ(Describe("add_building = fort2"), "");
	EXPECT_EQ(Describe("add_building = fort1"), "");
	EXPECT_EQ(Describe("remove_building = fort2"), "Tear down \xA7YPalisade II\xA7W in \xA7YWestreach\xA7W\n");
	Run("remove_building = fort2");
	EXPECT_FALSE(Province(1)->HasBuilding(*Building("fort2")));
	EXPECT_TRUE(Province(1)->HasBuilding(*Building("fort1")));
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
	// Adding and removing an unknown building log one error each, hence 2.
	Run("add_building = castle\nremove_building = castle");
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 2u);
}

// "this" is THIS's primary culture; "capital" and unknown names are logged and store nothing.
TEST_F(ProvinceAttributeEffectTest, ProvinceCulture)
{
	// Starts from a culture other than FRA's, so that the change to frankish can be seen.
	Province(1)->SetCulture(Culture("valdorian"), false);
	EXPECT_EQ(Describe("culture = this"), "\xA7YWestreach\xA7W becomes \xA7Yfrankish\xA7W\n");
	Run("culture = this");
	EXPECT_EQ(Province(1)->GetCulture(), Culture("frankish"));
	Run("culture = capital\nculture = martian");
	EXPECT_EQ(m_Log.CountOn(LOG_ERROR), 2u);
	EXPECT_EQ(Province(1)->GetCulture(), Culture("frankish"));
}

// The map's label follows the new name; the province view only for the local player's own province.
TEST_F(ProvinceAttributeEffectTest, RenamingRefreshesTheMap)
{
	CRenameRecorder recorder;
	CGameState::GetInstance()->SetIdler(&recorder);
	Run("change_province_name = Newhaven\nrename_capital = Oldtown");
	EXPECT_EQ(Province(1)->GetName(), "Newhaven");
	EXPECT_EQ(Province(1)->GetCapital(), "Oldtown");
	Place(m_Scope, GBR, 3);
	Run("change_province_name = Highgate");
	EXPECT_EQ(Province(3)->GetName(), "Highgate");
	// The two renames of province 1 ask for one label refresh between them, and province 3 adds
	// the second. Province 3 is GBR's, so it is missing from the views.
	EXPECT_EQ(recorder.labels, (std::vector<int>{1, 3}));
	EXPECT_EQ(recorder.views, (std::vector<int>{1}));
	// The recorder lives on this test's stack, so the game state must let go of it before the test
	// returns, or it would keep a dangling pointer.
	CGameState::GetInstance()->SetIdler(nullptr);
}
}
