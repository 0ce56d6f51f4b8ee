/*
 * Checks the war overview window against the Straits War of the sample world: its texts, battle
 * entries, sort order and tooltips. A window test first puts the world in the state it needs
 * (battles, player, multiplayer), then builds and opens the overview through OpenAgainst and reads
 * its controls by name. One test builds the overview without opening it, to see it with no war.
 * The colour and manpower tests need no world, as they call the formatting functions directly.
 */
#include "WarPeaceWorld.h"

#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/WarHistory.h"
#include "rules/Localise.h"
#include "script/ValueText.h"
#include "warviews/WarOverview.h"
#include "warviews/WarOverviewBattleEntry.h"

class WarOverviewTest : public CWarPeaceWorldFixture
{
protected:
	void SetUp() override { SetUpWarWorld(); }
	void TearDown() override
	{
		// The overview was built on the fixture's context, so it goes before the base class takes
		// the world down; left to the member's own destructor it would outlive that call.
		m_Overview.reset();
		CWarPeaceWorldFixture::TearDown();
	}

	// Each call replaces the overview of the call before, so a window or control taken from an
	// earlier call dangles afterwards. The player has to be chosen before the call, as the tests
	// with PlayAs do.
	CFixedWindow& OpenAgainst(const char* enemy)
	{
		m_Overview = std::make_unique<CWarOverview>(*m_Context);
		EXPECT_TRUE(m_Overview->Open(Tag(enemy).GetIndex()));
		EXPECT_TRUE(m_Overview->IsOpen());
		return *m_Overview->GetWindow();
	}

	// Names follow the order of the overview's entries, so comparing them with a list checks the
	// sorting too.
	std::vector<std::string> BattleNames() const
	{
		std::vector<std::string> names;
		for (const CWarOverviewBattleEntry* entry : m_Overview->GetBattleEntries())
			names.push_back(entry->GetName());
		return names;
	}

	std::unique_ptr<CWarOverview> m_Overview;
};

TEST_F(WarOverviewTest, ShowsBothSidesWithTheAttackersScore)
{
	AddBattle("Battle of Ashford", PROVINCE, true, 5);
	const CFixedWindow& window = OpenAgainst("GBR");
	EXPECT_EQ(RowsOf(window, "them").size(), StraitsWar()->GetDefenders().size());
	EXPECT_EQ(RowsOf(window, "us").size(), StraitsWar()->GetAttackers().size());
	// FRA leads the attackers and is the player here, so the attackers' score appears with its own
	// sign.
	EXPECT_EQ(TextOf(window, "warscore_number"), std::to_string(StraitsWar()->GetWarScore(Tag("FRA"), Tag("GBR"))) + "%");
	EXPECT_EQ(TextOf(*RowsOf(window, "us").front(), "CountryName"), "\xA7Y" + Tag("FRA").GetName());
	// The control holds more than the bare name of the war, or may do so, hence a search and not
	// an equality.
	EXPECT_NE(TextOf(window, "nameofwar").find(StraitsWar()->GetName()), std::string::npos);
	ASSERT_EQ(m_Overview->GetBattleEntries().size(), 1u);
	EXPECT_TRUE(m_Overview->GetBattleEntries().front()->IsWon());
}

TEST_F(WarOverviewTest, ADefenderSeesTheAttackersLeaderScoreNegated)
{
	AddBattle("Battle of Ashford", PROVINCE, true, 5);
	PlayAs("GBR");
	const CFixedWindow& window = OpenAgainst("FRA");
	const int attackers = StraitsWar()->GetWarScore(Tag("FRA"), Tag("GBR"));
	// A score of zero equals its own negation and would let the next check pass without proving
	// anything.
	ASSERT_NE(attackers, 0);
	EXPECT_EQ(TextOf(window, "warscore_number"), std::to_string(-attackers) + "%");
	// The same battle is a win when FRA plays; seen by GBR it is a loss and its score change turns
	// negative.
	const CWarOverviewBattleEntry& battle = *m_Overview->GetBattleEntries().front();
	EXPECT_FALSE(battle.IsWon());
	EXPECT_LT(battle.GetWarScoreChange(), 0);
}

TEST_F(WarOverviewTest, EnemyTotalsReadQuestionMarksInMultiplayer)
{
	m_Idler.SetMultiplayer(true);
	const CFixedWindow& window = OpenAgainst("GBR");
	for (const char* enemy : {"slot1_left_total2", "slot2_left_total2", "slot7_left_total2", "enemysmall", "enemytrans"})
		EXPECT_EQ(TextOf(window, enemy), "?") << enemy;
	// The player's own side stays readable in multiplayer: the total adds up all three attackers,
	// FRA, CAS and VAL, not the player's country alone.
	EXPECT_EQ(TextOf(window, "slot2_left_total"),
		FormatAbbreviatedNumber(Tag("FRA").GetCountry()->GetUnits().GetStrengthOfType(1) + Tag("CAS").GetCountry()->GetUnits().GetStrengthOfType(1) +
			Tag("VAL").GetCountry()->GetUnits().GetStrengthOfType(1), 1));
}

TEST_F(WarOverviewTest, ClicksOnAColumnSortReverseAndRestore)
{
	// Added in an order that is neither ascending nor descending, so that no expected list can
	// match by leaving the battles unsorted.
	for (const char* name : {"Bravo", "Alpha", "Charlie"})
		AddBattle(name, PROVINCE, true, 1);
	OpenAgainst("GBR");
	const std::vector<std::string> ascending{"Alpha", "Bravo", "Charlie"};
	const std::vector<std::string> descending{"Charlie", "Bravo", "Alpha"};
	const std::vector<std::string> expected[] = {ascending, descending, ascending};
	for (const std::vector<std::string>& names : expected)
	{
		// Every pass makes the identical call, so the direction can only come from what the
		// overview remembers: the first sorts ascending, the second reverses, the third is
		// ascending again and not the order of adding.
		m_Overview->SortBattles(1, CWarOverview::GetComparator(1), false);
		EXPECT_EQ(BattleNames(), names);
	}
}

TEST(WarOverviewColours, ThresholdsPickRedYellowGreen)
{
	// The bound next to red still counts as yellow: with high as good, 30 of 30 to 70 is yellow
	// and 29 red; with low as good, 5.0 of 3 to 5 is yellow and 5.01 red.
	struct
	{
		bool highIsGood;
		double low;
		double high;
		double value;
		const char* colour;
	} cases[] = {{true, 30, 70, 30, "\xA7Y"}, {true, 30, 70, 29, "\xA7R"}, {true, 30, 70, 71, "\xA7G"}, {false, 3, 5, 5.0, "\xA7Y"},
		{false, 3, 5, 5.01, "\xA7R"}, {false, 3, 5, 2.99, "\xA7G"}, {false, 25, 50, 50, "\xA7Y"}, {false, 25, 50, 51, "\xA7R"},
		{false, 25, 50, 24, "\xA7G"}};
	for (const auto& c : cases)
	{
		// The two functions take their bounds in opposite order: low then high when high is good,
		// high then low when low is good.
		const std::string text = c.highIsGood ? ColourHighIsGood("x", c.low, c.high, c.value) : ColourLowIsGood("x", c.high, c.low, c.value);
		EXPECT_EQ(text, std::string(c.colour) + "x") << c.value;
	}
}

TEST_F(WarOverviewTest, ShieldTooltipSaysWhetherThePlayerLeads)
{
	const struct
	{
		const char* player;
		const char* key;
	} cases[] = {{"FRA", "WO_SHIELD_US_LEADER"}, {"VAL", "WO_SHIELD_US_NOT_LEADER"}};
	for (const auto& c : cases)
	{
		PlayAs(c.player);
		const CFixedWindow& window = OpenAgainst("GBR");
		const CGuiObject* shield = nullptr;
		// The row is found by its coloured country name, because VAL is on the player's side
		// without leading it and its place in the list is not assumed.
		for (const CFixedWindow* row : RowsOf(window, "us"))
			if (TextOf(*row, "CountryName") == "\xA7Y" + Tag(c.player).GetName())
				shield = FindElement(*row, "shield");
		ASSERT_NE(shield, nullptr) << c.player;
		EXPECT_EQ(m_Overview->GetTooltip(*shield).text, Localise(c.key)) << c.player;
	}
}

TEST_F(WarOverviewTest, BattleEntryTooltipsComeFromTheirEntry)
{
	AddBattle("Alpha", PROVINCE, true, 1);
	AddBattle("Bravo", PROVINCE, false, 1);
	OpenAgainst("GBR");
	// Both rows have a control of this name, so the overview must tell from the object itself
	// which entry it belongs to. The expected text comes from the same entry, which makes the
	// order of the entries irrelevant.
	for (const CWarOverviewBattleEntry* entry : m_Overview->GetBattleEntries())
	{
		const CGuiObject* result = FindElement(*entry->GetWindow(), "WinOrLoose");
		ASSERT_NE(result, nullptr);
		EXPECT_EQ(m_Overview->GetTooltip(*result).text,
			Localise1("BATTLE_TIP_WINLOSE", "RESULT", Localise(entry->IsWon() ? "RESULT_WON" : "RESULT_LOSS")));
	}
}

TEST(WarOverviewManpower, CutsTheManpowerAndTakesTheModifierOffTheMaximum)
{
	// The numbers are raw fixed-point values in thousandths: 12900 is 12.9 and reads 12, cut and
	// not rounded. A modifier of 500 is 0.5 and turns 30 into 20, that is 30 / 1.5. At -1000,
	// where one plus the modifier is zero, the maximum stays 30.
	struct
	{
		int manpower;
		int maximum;
		int modifier;
		const char* text;
	} cases[] = {{12900, 30000, 0, "( \xA7Y" "12\xA7! / 30 )"}, {12900, 30000, 500, "( \xA7Y" "12\xA7! / 20 )"},
		{5000, 30000, -1000, "( \xA7Y" "5\xA7! / 30 )"}};
	for (const auto& c : cases)
		EXPECT_EQ(WarOverviewManpowerText(CFixedPoint::FromRaw(c.manpower), CFixedPoint::FromRaw(c.maximum), CFixedPoint::FromRaw(c.modifier)),
			c.text)
			<< c.modifier;
}

TEST_F(WarOverviewTest, WarScoreTooltipIsEmptyWithoutAWar)
{
	// Open is not called: the constructor alone makes the window, but no war is chosen yet.
	m_Overview = std::make_unique<CWarOverview>(*m_Context);
	ASSERT_NE(m_Overview->GetWindow(), nullptr);
	const CGuiObject* score = FindElement(*m_Overview->GetWindow(), "warscore_number");
	ASSERT_NE(score, nullptr);
	EXPECT_TRUE(m_Overview->GetTooltip(*score).text.empty());
}

// The overview finds its war again at each use: once the wars are gone (a load empties them) its shields name none.
TEST_F(WarOverviewTest, TheTooltipsOfAWarThatIsGoneAreEmpty)
{
	// The game takes the war from the history, as a started game does, and so deletes it when it is emptied.
	CWar* war = StraitsWar();
	CHistoryDatabase::GetInstance()->RemoveWar(war);
	war->GetHistory().LeaveSharedRoot();
	CGameState::GetInstance()->AddWar(std::unique_ptr<CWar>(war));
	const CFixedWindow& window = OpenAgainst("GBR");
	const CGuiObject* shield = FindElement(*RowsOf(window, "them").front(), "shield");
	ASSERT_NE(shield, nullptr);
	// The text has to be there first, otherwise its absence after the reset would prove nothing.
	EXPECT_FALSE(m_Overview->GetTooltip(*shield).text.empty());
	CGameState::GetInstance()->Reset();
	EXPECT_EQ(m_Overview->GetWar(), nullptr);
	// The shield belongs to the overview's window, which outlives the war, so the pointer still
	// holds here.
	EXPECT_EQ(m_Overview->GetTooltip(*shield).text, "");
}
