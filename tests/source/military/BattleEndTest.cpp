// The end of a battle: the record the war keeps, war exhaustion, idea points and prestige, the player's report,
// and where the beaten side goes.
#include "CombatWorld.h"

#include "diplomacy/War.h"
#include "military/CombatManager.h"
#include "map/TerrainCategory.h"
#include "military/NavalCombat.h"
#include "military/Navy.h"
#include "gamestate/MessageParameterList.h"
#include "military/BattleReport.h"
#include "rules/BattleResult.h"

namespace
{
// Plays battles between countries of the base world and checks what they leave behind in two
// places: the record in m_War and the last message logged by m_Idler. Fight runs a battle through
// the combat manager, while tests that need exact sides or losses build a combat by hand and end
// it themselves. Parameter and Number then read the report.
class BattleEndTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		m_War = CGameState::GetInstance()->GetActiveWars().front().get();
		NMilitary::BATTLE_ROUNDSPERHOUR = 1;
		// A gain of one leaves the idea points equal to the loss ratio times the battle's own
		// factors, so expected values can be worked out by hand.
		NMilitary::IDEAS_GAIN = CFixedPoint(1);
		// Far above what the battles here earn, so the cap shows only where a test aims at it.
		NMilitary::IDEAS_GAIN_MAX = CFixedPoint(100000);
		NMilitary::REBEL_IDEAS_GAIN = FIXED_0_5;
		NMilitary::WAR_EXHAUSTION_BASE_VALUE = CFixedPoint(1);
		NMilitary::PRESTIGE_LEADER_LEVEL_UP_CHANCE = CFixedPoint();
		// Both types are set to log, which is how their messages come to m_Idler.logEntries.
		auto types = ReaderOver("LANDBATTLEOVER = { log = yes }\nNAVALBATTLEOVER = { log = yes }\n", "messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	void TearDown() override
	{
		// Battles left open by a test that stopped early are dropped while the units they refer to
		// still exist.
		CGameState::GetInstance()->GetCombatManager().Clear();
		CCombatWorld::TearDown();
	}

	static CCombatManager& Manager() { return CGameState::GetInstance()->GetCombatManager(); }

	// The battle of the two armies in the province, played hour by hour to its end.
	void Fight(CUnit* attacker, int province)
	{
		Manager().CheckUnit(*attacker, Province(province));
		// The bound of 1000 hours turns a battle that never ends into a failure instead of a hang.
		for (int hour = 0; hour < 1000 && !Manager().IsEmpty(); ++hour)
			Manager().HourlyUpdate(m_Idler, 9);
		// A fatal failure here returns from Fight only; the calling test goes on.
		ASSERT_TRUE(Manager().IsEmpty());
	}

	// Reads the latest message; "none" stands for an empty log, so a comparison fails with a
	// readable value.
	std::string Parameter(const char* key) const
	{
		return m_Idler.logEntries.empty() ? "none" : m_Idler.logEntries.back()->GetParameters().GetValue(key);
	}
	// Needs at least one logged message. Gives the first word of the first parameter with the key,
	// or -1 if there is none. Fixed-point values come raw, in thousandths: 750000 is 750.000.
	int Number(const char* key) const
	{
		for (const CMessageParameter& parameter : m_Idler.logEntries.back()->GetParameters())
		{
			if (parameter.GetKey() == key)
				return parameter.m_FirstWord;
		}
		return -1;
	}

	CWar* m_War = nullptr;
};
}

TEST_F(BattleEndTest, AnOverrunAttackerLosesEverythingAndTheDefendingPlayerHearsOfHisVictory)
{
	PlayAs(FRA);
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers"});
	// Eleven brigades against one, odds long enough for the attacker to be overrun.
	ArmyWith(FRA, 2, {{"fusiliers", 0}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 1}, {"dragoons", 2}, {"dragoons", 2},
						 {"fusiliers", 3}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 2}, {"fusiliers", 0}});
	Fight(attacker, 2);

	ASSERT_EQ(m_War->GetBattles().size(), 1u);
	const CBattleResult& result = *m_War->GetBattles().front();
	EXPECT_FALSE(result.GetResult()) << "the war's attacker VAL lost";
	EXPECT_EQ(result.GetAttacker().GetCountry(), Tag(VAL));
	EXPECT_EQ(result.GetAttacker().GetLosses().GetCurrent(SUBUNIT_INFANTRY), 1000) << "overrun: the whole strength is lost";
	EXPECT_EQ(result.GetAttacker().GetLosses().GetMaximum(SUBUNIT_INFANTRY), 1000);
	// 1000 x 0.080 is 80.000, which is 80000 in raw thousandths. The capital and objective tests
	// below multiply this same figure.
	EXPECT_EQ(result.GetScore().GetRaw(), 80000) << "1000 men of the loser at 0.080";
	EXPECT_EQ(result.GetLocation(), Province(2));

	ASSERT_FALSE(m_Idler.logEntries.empty());
	EXPECT_EQ(m_Idler.logEntries.back()->GetType()->GetName(), "LANDBATTLEOVER");
	// Result and outcome are told from the player's side: FRA defended and won, though the record
	// above holds a defeat for the war's attacker.
	EXPECT_EQ(Parameter("RESULT"), "RESULT_WON");
	EXPECT_EQ(Parameter("WINORLOSE"), "VICTORY");
	// The A_ numbers speak of the battle's attacker, VAL, whatever side the player took: it lost 1000 men over
	// 2.000 x (0 cities + 1), learns half as much again, and loses prestige.
	EXPECT_EQ(Number("A_IDEAPOINT"), 750000);
	EXPECT_EQ(Number("A_EXHAUSTION"), 1000000) << "1000 men over the minimum manpower of 1.000";
	EXPECT_LT(Number("A_PRESTIGE"), 0);
	EXPECT_GT(Number("D_PRESTIGE"), 0);
	EXPECT_EQ(Parameter("EVENT_TEXT"), "OVERRUN_EVENT_TEXT OVERRUN_NO_LEADER_EVENT_TEXT");
	// The report carries the record the popup shows: score, countries and the defending countries.
	EXPECT_EQ(Number("SCORE"), 80000);
	EXPECT_EQ(Parameter("A_COUNTRY"), "VAL");
	EXPECT_EQ(Parameter("D_COUNTRY"), "FRA");
	EXPECT_EQ(Parameter("DEFENDER_TAG"), "FRA");
}

TEST_F(BattleEndTest, ABattleAgainstRebelsGivesTheirEnemyNoPrestigeNorExhaustion)
{
	PlayAs(FRA);
	CArmy* rebels = RaiseArmy(REB, 2, {"fusiliers"});
	ArmyWith(FRA, 2, {{"fusiliers", 0}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 1}, {"dragoons", 2}, {"dragoons", 2},
						 {"fusiliers", 3}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 2}, {"fusiliers", 0}});
	// Taken before the fight, so the check covers the country itself as well as the number in the
	// report.
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	Fight(rebels, 2);
	EXPECT_EQ(Number("D_PRESTIGE"), 0);
	EXPECT_EQ(Number("D_EXHAUSTION"), 0);
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige);
	// m_War is the war with VAL, so a fight with rebels must not slip into its record.
	EXPECT_TRUE(m_War->GetBattles().empty()) << "no war between rebels and FRA";
	EXPECT_TRUE(Country(REB)->GetUnits().IsEmpty());
}

TEST_F(BattleEndTest, WarExhaustionWeighsLossesByManpowerAndSeaCountsTen)
{
	CSubUnitTypeCounts losses;
	losses.SetCurrent(SUBUNIT_INFANTRY, 10000);
	CLandCombat land;
	land.CreateSides();
	EXPECT_EQ(land.AddWarExhaustion({Tag(FRA), Tag(VAL)}, losses).GetRaw(), 10000000) << "manpower raised to 1.000";
	CNavalCombat sea;
	sea.CreateSides();
	// Cleared so that the ships alone make up the sea's figure: 10 / 10.000 is 1.000, raw 1000.
	losses.SetCurrent(SUBUNIT_INFANTRY, 0);
	losses.SetCurrent(SUBUNIT_BIG_SHIP, 10);
	EXPECT_EQ(sea.AddWarExhaustion({Tag(FRA)}, losses).GetRaw(), 1000) << "10 ships over 10.000";
	EXPECT_EQ(sea.AddWarExhaustion({}, losses).GetRaw(), 0);
	// A ratio of 200000 at a gain of 1 goes past the cap of 100000 and is cut to it.
	EXPECT_EQ(CCombat::AddIdeaPoints({Tag(FRA)}, CFixedPoint(200000)), NMilitary::IDEAS_GAIN_MAX);
}

TEST_F(BattleEndTest, ABattleWonInTheLosersCapitalCountsFourTimes)
{
	// Capital and owner are both set, so the battle is fought in the loser's own capital. The
	// score becomes 4 x 80.000, raw 320000.
	Country(VAL)->SetCapital(5);
	Province(5)->SetOwner(Tag(VAL), CDate::InitNull(), false, true, false);
	CArmy* attacker = RaiseArmy(VAL, 5, {"fusiliers"});
	ArmyWith(FRA, 5, {{"fusiliers", 0}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 1}, {"dragoons", 2}, {"dragoons", 2},
						 {"fusiliers", 3}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 2}, {"fusiliers", 0}});
	Fight(attacker, 5);
	ASSERT_EQ(m_War->GetBattles().size(), 1u);
	EXPECT_EQ(m_War->GetBattles().front()->GetScore().GetRaw(), 320000);
	EXPECT_TRUE(m_Idler.logEntries.empty()) << "the player fought on neither side";
}

TEST_F(BattleEndTest, ABattleWonInAnObjectiveOfTheLoserCountsTwiceAndACapitalObjectiveFourTimes)
{
	Province(5)->SetOwner(Tag(VAL), CDate::InitNull(), false, true, false);
	Country(VAL)->Read(*ReaderOver("land_dominance = 5\n", "VAL.txt"));
	ASSERT_TRUE(Country(VAL)->IsDominanceObjective(5));
	// Makes sure the first case measures the objective alone and not the capital's factor.
	ASSERT_NE(Country(VAL)->GetCapital(), 5);
	const struct
	{
		bool capital;
		// Twice 80.000 is 160.000. With the capital on top it is 320.000, four times and not
		// eight: the two factors do not multiply. The case without the capital has to come first,
		// since nothing sets the capital back between the passes.
		int score;
	} cases[] = {{false, 160000}, {true, 320000}};
	for (const auto& c : cases)
	{
		if (c.capital)
			Country(VAL)->SetCapital(5);
		CArmy* attacker = RaiseArmy(VAL, 5, {"fusiliers"});
		ArmyWith(FRA, 5, {{"fusiliers", 0}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 1}, {"dragoons", 2}, {"dragoons", 2},
							 {"fusiliers", 3}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 2}, {"fusiliers", 0}});
		Fight(attacker, 5);
		ASSERT_FALSE(m_War->GetBattles().empty());
		// Both passes write to the same war, so the battle just fought is the last record.
		EXPECT_EQ(m_War->GetBattles().back()->GetScore().GetRaw(), c.score) << "capital " << c.capital;
	}
}

TEST_F(BattleEndTest, IdeasWeighLossesByCitiesAndWarExhaustionByEachCountrysManpower)
{
	const struct
	{
		int losses;
		int cities;
		int ratio;
	} ratios[] = {{10000, 49, 100000}, {1000, 0, 500000}, {0, 49, 10}};
	for (const auto& c : ratios)
		EXPECT_EQ(CCombat::GetLossRatio(c.losses, c.cities).GetRaw(), c.ratio) << c.losses << " men, " << c.cities << " cities";

	// 10,000 men lost between two countries of 20.000 and 40.000 maximum manpower.
	Country(FRA)->Read(*ReaderOver("max_manpower = 20\n", "FRA.txt"));
	Country(VAL)->Read(*ReaderOver("max_manpower = 40\n", "VAL.txt"));
	ASSERT_EQ(Country(FRA)->GetMaxManpower(), CFixedPoint(20));
	ASSERT_EQ(Country(VAL)->GetMaxManpower(), CFixedPoint(40));
	CSubUnitTypeCounts losses;
	losses.SetCurrent(SUBUNIT_INFANTRY, 10000);
	CLandCombat land;
	land.CreateSides();
	// The value returned follows the country named first: 10000 / 20 is 500.000 here, and 10000 /
	// 40 is 250.000 with VAL in front. The losses are not split between the two.
	EXPECT_EQ(land.AddWarExhaustion({Tag(FRA), Tag(VAL)}, losses).GetRaw(), 500000);
	EXPECT_EQ(land.AddWarExhaustion({Tag(VAL), Tag(FRA)}, losses).GetRaw(), 250000);
}

TEST_F(BattleEndTest, TheBeatenDefenderHidesInItsFortressRetreatsInTheOpenAndAssaultersHoldTheField)
{
	auto fortress = std::make_unique<CTerrainCategory>("fortress_ground", 0);
	// The text begins inside the category's block, so it carries the closing brace but no opening
	// one.
	fortress->Read(*ReaderOver("fort_level = 1\n}\n", "terrain.txt"));
	// The template is given a plain pointer while the test keeps the category, so it must be taken
	// off again before the test returns.
	Province(1)->GetTemplate()->SetTerrainCategory(fortress.get());
	// Brings the new terrain's fort level into the province's modifiers, which the first case
	// depends on.
	Province(1)->UpdateModifiers();
	// The beaten army is the French one in each case; attackerSide says which side of the battle
	// it is put on.
	struct
	{
		int province;
		bool assault;
		bool attackerSide;
		const char* expected;
	} cases[] = {
		{1, false, false, "hidden"},
		{2, false, false, "retreating"},
		{1, true, true, "stays"},
	};
	for (const auto& c : cases)
	{
		CArmy* french = RaiseArmy(FRA, c.province, {"fusiliers"});
		CArmy* enemy = RaiseArmy(VAL, c.province, {"fusiliers"});
		CLandCombat battle;
		battle.SetAssault(c.assault, false);
		battle.SetLocation(Province(c.province));
		battle.CreateSides();
		battle.AddAttackingUnit(c.attackerSide ? french : enemy);
		battle.AddDefendingUnit(c.attackerSide ? enemy : french);
		(c.attackerSide ? battle.GetAttacker() : battle.GetDefender())->RetreatAll();
		// Hidden is asked first, so an army that is both hidden and retreating would count as
		// hidden.
		const char* outcome = french->IsHidden() ? "hidden" : french->IsRetreating() ? "retreating" : "stays";
		EXPECT_STREQ(outcome, c.expected) << c.province;
		EXPECT_FALSE(french->IsInCombat());
		battle.Close();
		// Undone for the next pass, because province 1 is used again by the assault case.
		french->SetHidden(false);
	}
	Province(1)->GetTemplate()->SetTerrainCategory(nullptr);
}

TEST_F(BattleEndTest, ANavalBattleCountsTenManpowerAndTwelveHundredTimesTheIdeasAndLogsNoEvents)
{
	PlayAs(FRA);
	// Three ships of frontage 10 hold the French fleet to (100 - 30) x 0.010, three liners of frontage 1 the other.
	CSubUnitDatabase::GetInstance()->ReadFile(*ReaderOver("war_ship = { type = big_ship attack_combat = 1 frontage = 10 }\n", "units/ships.txt"));
	CBrigadeDatabase::GetInstance()->ReadFile(
		*ReaderOver("FRA = {\n\tsquadron = { name = warships type = war_ship count = 3 }\n}\n", "brigades/ships.txt"));
	CNavalCombat battle;
	battle.SetLocation(Province(SEA));
	battle.CreateSides();
	battle.AddAttackingUnit(RaiseNavy(FRA, {"warships"}));
	battle.AddDefendingUnit(RaiseNavy(VAL, {"liners"}));
	// No round is fought. The losses are written straight into a flank, so the figures below rest
	// on these five ships alone.
	battle.GetDefender()->GetFlank(0).GetLosses().SetCurrent(SUBUNIT_BIG_SHIP, 5);
	battle.EndBattle(true);
	ASSERT_FALSE(m_Idler.logEntries.empty());
	EXPECT_EQ(m_Idler.logEntries.back()->GetType()->GetName(), "NAVALBATTLEOVER");
	EXPECT_EQ(Number("A_IDEAPOINT"), 12000) << "no losses: the least ratio 0.010 x 1.000 x 1200";
	// 5 / 10.000 is 0.500, raw 500. The attacker lost no ship, so its own exhaustion is zero.
	EXPECT_EQ(Number("D_EXHAUSTION"), 500) << "5 ships over 10.000";
	EXPECT_EQ(Number("A_EXHAUSTION"), 0);
	// Three ships of frontage 10 take 30 from 100, and 70 x 0.010 is 0.700. The liners take only
	// 3, which leaves 0.970 for the defender.
	EXPECT_EQ(Number("A_POS_CAP"), 700);
	EXPECT_EQ(Number("D_POS_CAP"), 970);
	EXPECT_EQ(Parameter("EVENT_DATE"), "");
	EXPECT_EQ(Parameter("EVENT_TEXT"), "");
	ASSERT_EQ(m_War->GetBattles().size(), 1u);
	// 5 / 15000 is about 0.0003, less than the smallest step of 0.001, so it comes out as zero.
	EXPECT_EQ(m_War->GetBattles().front()->GetScore().GetRaw(), 0) << "ships score 1/15000";
	EXPECT_TRUE(battle.IsEnded());
	// Called with the other outcome on purpose: a second end must neither add a record nor replace
	// the first.
	battle.EndBattle(false);
	EXPECT_EQ(m_War->GetBattles().size(), 1u) << "a battle ends once";
	battle.Close();
}

TEST_F(BattleEndTest, TheReportsRecordReadsBackFromItsParameters)
{
	CBattleResult sent;
	sent.SetName("Battle of Testfield");
	sent.SetScore(CFixedPoint::FromRaw(4321));
	sent.GetAttacker().SetCountry(Tag(VAL));
	sent.GetDefender().SetCountry(Tag(FRA));
	sent.GetDefender().SetCommander("Someone");
	sent.GetDefenderCountries() = {Tag(FRA)};
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		// Each of the four columns has its own factor, so for type 1 they hold 10, 100, 20 and
		// 200, and a mixed-up side or column shows. Type 0 is zero throughout.
		sent.GetAttacker().GetLosses().SetCurrent(type, type * 10);
		sent.GetAttacker().GetLosses().SetMaximum(type, type * 100);
		sent.GetDefender().GetLosses().SetCurrent(type, type * 20);
		sent.GetDefender().GetLosses().SetMaximum(type, type * 200);
	}
	CMessageParameterList parameters;
	// The name goes in by hand, ahead of the parameters that AddBattleReportParameters appends
	// from the record.
	parameters.Add("NAME", sent.GetName());
	parameters.Add("A_MOD_ICON", "");
	AddBattleReportParameters(parameters, sent);
	CBattleResult read;
	SBattleReportSide attacker;
	SBattleReportSide defender;
	ReadBattleReport(parameters, read, attacker, defender);
	EXPECT_EQ(read.GetName(), sent.GetName());
	EXPECT_EQ(read.GetScore(), sent.GetScore());
	EXPECT_EQ(read.GetAttacker().GetCountry(), Tag(VAL));
	EXPECT_EQ(read.GetDefender().GetCountry(), Tag(FRA));
	EXPECT_EQ(read.GetDefender().GetCommander(), "Someone");
	// No leader was set for the attacker, so reading back must give a null one and not a made-up
	// entry.
	EXPECT_TRUE(attacker.leader.IsNull());
	ASSERT_EQ(read.GetDefenderCountries().size(), 1u);
	EXPECT_EQ(read.GetDefenderCountries()[0], Tag(FRA));
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		EXPECT_EQ(read.GetAttacker().GetLosses().GetCurrent(type), type * 10) << type;
		EXPECT_EQ(read.GetDefender().GetLosses().GetMaximum(type), type * 200) << type;
	}
}

// Every hour the report heads has a line under it: an event without a text for its leader (a flank without a
// commander) leaves no line and no heading of its own, and a report whose events all lack texts tells the battle's
// course as a report without events does.
TEST_F(BattleEndTest, TheReportHeadsOnlyHoursWithALine)
{
	CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() +
			"HOUR;Hour ;\nvolley_fire_MSG0;$LEADER$ fired.;\nCOMBAT_WAS_DULL_EVENT_TEXT;Nothing happened.;\n", 1);
	CCombatCommandDatabase* database = CCombatCommandDatabase::GetInstance();
	database->ReadEvents(*ReaderOver(ReadSample("combat_events.txt"), "combat_events.txt"));
	database->ReadCommands(*ReaderOver(ReadSample("combat_commands.txt"), "combat_commands.txt"));
	const CCombatEvent* volley = database->FindEvent("volley_fire");
	ASSERT_NE(volley, nullptr);
	// With a single message the event can only use volley_fire_MSG0, the text defined above, so
	// the expected line is certain.
	ASSERT_EQ(volley->GetMessageCount(), 1);
	CLeader* general = NewGeneral("name = \"Ferrand\"");
	PlayAs(FRA);
	// The attacker's event at hour 9 has no leader in either case. With a general, only the
	// defender's hour 10 is headed. Without one, neither event yields a line, and the report falls
	// back to the dull-battle text under one heading, of which only the colour code is checked.
	const struct
	{
		bool withLeader;
		std::vector<std::pair<std::string, std::string>> lines;
	} cases[] = {
		{true, {{"EVENT_DATE", "\xA7Y1 January: Hour 10"}, {"EVENT_TEXT", "Ferrand fired."}}},
		{false, {{"EVENT_DATE", "\xA7Y"}, {"EVENT_TEXT", "Nothing happened."}}},
	};
	for (const auto& c : cases)
	{
		CGameState* state = CGameState::GetInstance();
		const int start = CDate::FromString("1700.1.1").GetHours();
		auto battle = StartBattle(Province(2), RaiseArmy(VAL, 2, {"fusiliers"}), RaiseArmy(FRA, 2, {"fusiliers"}));
		// The clock is moved before each event, so the two fall in different hours and would get
		// separate headings if both had a line.
		state->SetDate(CDate(start + 9));
		battle->GetAttacker()->LogEvent(volley, CLeader::GetNoLeader(), 0);
		state->SetDate(CDate(start + 10));
		battle->GetDefender()->LogEvent(volley, c.withLeader ? general : CLeader::GetNoLeader(), 0);
		battle->EndBattle(false);
		ASSERT_FALSE(m_Idler.logEntries.empty());
		std::vector<std::pair<std::string, std::string>> lines;
		// Picks out headings and texts in the order they were added, so a heading without a line
		// under it would show as an extra entry.
		for (const CMessageParameter& parameter : m_Idler.logEntries.back()->GetParameters())
		{
			if (parameter.GetKey() == "EVENT_DATE" || parameter.GetKey() == "EVENT_TEXT")
				lines.emplace_back(parameter.GetKey(), parameter.GetValue());
		}
		// Fatal, because the loop below indexes the expected lines by the actual count.
		ASSERT_EQ(lines.size(), c.lines.size()) << "leader " << c.withLeader;
		for (std::size_t index = 0; index < lines.size(); ++index)
		{
			EXPECT_EQ(lines[index].first, c.lines[index].first) << index;
			// Searching backwards from position 0 can match only at the start, so this asks
			// whether the line begins with the expected text and lets more follow.
			EXPECT_EQ(lines[index].second.rfind(c.lines[index].second, 0), 0u) << lines[index].second;
		}
		battle->Close();
		// Set back so that the next pass starts its battle on the same date.
		state->SetDate(CDate::FromString("1700.1.1"));
	}
}
