#include "PassesTestSupport.h"

#include "diplomacy/Coalition.h"

#include <string>
#include <vector>

namespace
{
// Records what the end of the game asks of the main-loop state.
class CGameEndRecorder : public CMessageRecorder
{
public:
	bool IsMultiplayer() const override { return multiplayer; }
	bool IsPaused() const override { return paused; }
	void OnMultiplayerPause(const SPauseRequest& request) override { paused = request.pause; }
	void ShowGameEnd() override { ++gameEnds; }
	bool multiplayer = false;
	bool paused = false;
	int gameEnds = 0;
};

class DailyPassTest : public CPassesTest
{
protected:
	void SetUp() override
	{
		CPassesTest::SetUp();
		m_State->SetIdler(&m_GameEnd);
	}

	// The hours of the tick that begins the day after.
	void RunToNextDay() { m_State->HourlyTick(m_State->GetChecksumList(), true); }

	CGameEndRecorder m_GameEnd;
};
}

// A dominant country keeps its tag while it holds the dominance; otherwise the first that holds it takes it.
TEST_F(DailyPassTest, DominanceStaysWithItsHolderAndPassesToTheFirstOther)
{
	m_State->UpdateLandDominantTag();
	EXPECT_EQ(m_State->GetLandDominantTag().GetText(), "---");
	Country("VEN").SetLandDominance(true, Fixed(1));
	m_State->UpdateLandDominantTag();
	EXPECT_EQ(m_State->GetLandDominantTag().GetText(), "VEN");
	Country("GBR").SetLandDominance(true, Fixed(1));
	m_State->UpdateLandDominantTag();
	EXPECT_EQ(m_State->GetLandDominantTag().GetText(), "VEN") << "the holder keeps it";
	Country("VEN").SetLandDominance(false, Fixed(0.5));
	m_State->UpdateLandDominantTag();
	EXPECT_EQ(m_State->GetLandDominantTag().GetText(), "GBR");
	Country("FRA").SetNavalDominance(true, Fixed(1));
	m_State->UpdateNavalDominantTag();
	EXPECT_EQ(m_State->GetNavalDominantTag().GetText(), "FRA");
}

// The strongest country has the highest value; prestige breaks a tie and a full tie keeps the earlier country.
TEST_F(DailyPassTest, TheStrongestHasTheHighestValueThenThePrestige)
{
	const struct
	{
		double fra, gbr, ven;
		double fraPrestige, gbrPrestige, venPrestige;
		const char* strongest;
	} cases[] = {
		{0, 0, 0, 0, 0, 0, "---"},
		{0.5, 0.7, 0.2, 0, 0, 0, "GBR"},
		{0.7, 0.7, 0.2, 0, 10, 0, "GBR"},
		{0.7, 0.7, 0.7, 5, 5, 5, "FRA"},
		{-0.1, -0.2, -0.3, 50, 50, 50, "---"},
	};
	for (const auto& c : cases)
	{
		for (auto [tag, value, prestige] : {std::tuple{"FRA", c.fra, c.fraPrestige}, std::tuple{"GBR", c.gbr, c.gbrPrestige},
				 std::tuple{"VEN", c.ven, c.venPrestige}})
		{
			Country(tag).SetNavalDominance(false, Fixed(value));
			Country(tag).SetLandDominance(false, Fixed(value));
			Country(tag).SetPrecisePrestige(Fixed(prestige * 100));
		}
		m_State->UpdateNavalStrongestTag();
		m_State->UpdateLandStrongestTag();
		EXPECT_EQ(m_State->GetNavalStrongestTag().GetText(), c.strongest) << c.strongest << c.fra << c.gbr;
		EXPECT_EQ(m_State->GetLandStrongestTag().GetText(), c.strongest) << c.strongest << c.fra << c.gbr;
	}
}

// Coalitions that are over go on the next day, the last first; the others keep their order.
TEST_F(DailyPassTest, CoalitionsThatAreOverGoAtTheNextDay)
{
	std::vector<CCoalition*> kept;
	for (const char* members : {"FRA", "", "GBR", "", "VEN"})
	{
		auto coalition = std::make_unique<CCoalition>();
		if (*members != '\0')
		{
			coalition->SetTarget(Tag(std::string(members) == "FRA" ? "GBR" : "FRA"));
			coalition->SetLeader(Tag(members));
			coalition->AddMember(Tag(members));
		}
		coalition->Register();
		CCoalition* added = m_State->AddCoalition(std::move(coalition));
		if (*members != '\0')
			kept.push_back(added);
	}
	m_State->DailyUpdate();
	ASSERT_EQ(m_State->GetCoalitions().size(), kept.size());
	for (std::size_t i = 0; i < kept.size(); ++i)
		EXPECT_EQ(m_State->GetCoalitions()[i].get(), kept[i]);
	EXPECT_EQ(Country("GBR").GetCoalition(), kept[1]);
}

// A dominant country that holds its cores wins when its cached figures are rebuilt; the end of the game shows, and
// a single-player game pauses for it.
TEST_F(DailyPassTest, AVictoryFoundInTheParallelPassEndsTheGame)
{
	for (bool multiplayer : {false, true})
	{
		Own("FRA", 1);
		Own("GBR", 2);
		Own("VEN", 3);
		// Changes of owner and controller mark the countries' figures due: a first day rebuilds them.
		m_State->DailyUpdate();
		Country("GBR").SetOutcome(CCountry::OUTCOME_NONE);
		Country("FRA").SetOutcome(CCountry::OUTCOME_NONE);
		Country("VEN").SetOutcome(CCountry::OUTCOME_NONE);
		m_GameEnd.multiplayer = multiplayer;
		m_GameEnd.paused = false;
		m_GameEnd.gameEnds = 0;
		Country("GBR").SetLandDominance(true, Fixed(1));
		Country("GBR").SetNavalDominance(true, Fixed(1));
		m_State->DailyUpdate();
		EXPECT_EQ(Country("GBR").GetOutcome(), CCountry::OUTCOME_NONE) << "nothing asked for the check yet";
		Country("GBR").SetCachedDataDirty();
		m_State->DailyUpdate();
		EXPECT_EQ(Country("GBR").GetOutcome(), CCountry::OUTCOME_DOMINANCE_VICTORY);
		EXPECT_EQ(Country("FRA").GetOutcome(), CCountry::OUTCOME_DOMINANCE_DEFEAT);
		EXPECT_EQ(Country("VEN").GetOutcome(), CCountry::OUTCOME_DOMINANCE_DEFEAT);
		EXPECT_EQ(m_GameEnd.gameEnds, 1);
		EXPECT_EQ(m_GameEnd.paused, !multiplayer);
	}
}

// An army of the computer's without regiments is gone at the end of the hour; the player's stays.
TEST_F(DailyPassTest, EmptyArmiesOfTheComputerGoAtTheEndOfTheHour)
{
	Own("FRA", 1);
	Own("GBR", 2);
	Raise("FRA", 1);
	Raise("GBR", 2);
	CArmy& manned = Raise("GBR", 2);
	manned.AddSubUnits({Regiment("GBR", 1000)});
	Raise<CNavy>("GBR", 2);
	RunToNextDay();
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	ASSERT_EQ(Country("GBR").GetUnits().GetCount(), 2);
	EXPECT_EQ(Country("GBR").GetUnits().GetHead()->m_Value, &manned);
}

// A country that owns no province loses its units on the next day; the rebels keep theirs.
TEST_F(DailyPassTest, ACountryWithoutProvincesLosesItsUnits)
{
	Own("FRA", 1);
	CArmy& french = Raise("FRA", 1);
	french.AddSubUnits({Regiment("FRA", 1000)});
	CArmy& british = Raise("GBR", 2);
	british.AddSubUnits({Regiment("GBR", 1000)});
	CArmy& rebels = Raise("REB", 3);
	rebels.AddSubUnits({Regiment("REB", 1000)});
	RunToNextDay();
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	EXPECT_TRUE(Country("GBR").GetUnits().IsEmpty());
	EXPECT_EQ(Country("REB").GetUnits().GetCount(), 1);
}

// The tick into a new year runs the months' and the year's passes; the year's statistics include the placeholder.
TEST_F(DailyPassTest, TheYearsStatisticsCountEveryCountryWithThePlaceholder)
{
	SetDate("1700.12.31");
	Own("FRA", 1);
	Own("FRA", 2);
	RunToNextDay();
	std::vector<std::string> names;
	for (const CLedgerSeries& series : m_State->GetNationSizeStatistics().GetSeries())
		names.push_back(series.GetName());
	EXPECT_EQ(names, (std::vector<std::string>{"---", "FRA", "GBR", "VEN", "REB"}));
	const CLedgerSeries& french = m_State->GetNationSizeStatistics().GetSeries()[1];
	ASSERT_EQ(french.GetYValues().size(), 1u);
	EXPECT_EQ(french.GetYValues().front(), 2);
	EXPECT_EQ(french.GetXValues().front(), 1701);
	EXPECT_EQ(m_State->GetIncomeStatistics().GetSeries().size(), 5u);
}

// In the tutorial the computer players' pass does not start over with the day.
TEST_F(DailyPassTest, TheTutorialKeepsTheComputerPlayersPass)
{
	m_State->DailyUpdate();
	EXPECT_EQ(m_State->GetAIPassPosition(), -1);
	m_State->RunAIPass();
	m_State->SetTutorial(true);
	m_State->DailyUpdate();
	EXPECT_EQ(m_State->GetAIPassPosition(), 0);
}
