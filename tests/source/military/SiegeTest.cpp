#include "CombatWorld.h"

#include "gamestate/MessageParameterList.h"
#include "map/ProvinceTemplate.h"
#include "military/CombatManager.h"
#include "military/Siege.h"
#include "rules/BuildingDatabase.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

namespace
{
// FRA besieges the fortress of Ostmark's province 5 (fort level 2); FRA and OST are at war.
class SiegeTest : public CCombatWorld
{
protected:
	static constexpr int FORT = 5;

	void SetUp() override
	{
		CCombatWorld::SetUp();
		BuildingDatabase::GetInstance()->Load(*ReaderOver(
			"fort1 = { category = 1 modifier = { fort_level = 1 } }\n"
			"fort2 = { previous = fort1 modifier = { fort_level = 1 } }\n",
			"buildings.txt"));
		CMessageHandler::GetInstance()->ReadMessageTypes(*ReaderOver(
			"SIEGEOVER = { log = yes }\nSIEGEOVER_ABANDON = { log = yes }\n", "messagetypes.txt"));
		CGameState::GetInstance()->SetGameRunning(true);
		NSiege::SIEGE_CHECK_DAYS = 4;
		NSiege::ISLAND_FORT_CHECK_DAYS = 8;
		NSiege::ISLAND_FORT_BONUS = 5;
		NSiege::LACK_OF_SUPPLIES = 2;
		NSiege::BREACH = 14;
		NSiege::SURRENDER = 20;
		NSiege::BEHIND_WALL_MIN_MORALE = CFixedPoint::FromRaw(250);
		NSiege::SIEGE_PRESTIGE_FACTOR = CFixedPoint::FromRaw(10);
		NSiege::DEFENDER_MULTIPLIER = CFixedPoint(2);
		NSiege::MAX_GARRISON_PER_LEVEL = 1000;
		NMilitary::GARRISON_SIZE = CFixedPoint(1000);
		// Besiegers in full supply.
		NMilitary::BATTLE_SUPPLY_DAYS = 0;
		DeclareWar(FRA, OST);
		Province(FORT)->SetCity(true, false);
		Province(FORT)->AddBuilding(BuildingDatabase::GetInstance()->GetBuilding("fort2"), true);
		Province(FORT)->SetGarrison(CFixedPoint(1000));
	}

	void TearDown() override
	{
		BuildingDatabase::DestroyInstance();
		CCombatWorld::TearDown();
	}

	// An Ostmark regiment of 1,000 men shelters in the fortress, with a land morale of 4; its regiment.
	CSubUnit* ShelterDefender(CSiege& siege)
	{
		Country(OST)->GetModifier().SetValue(MODIFIER_LAND_MORALE, CFixedPoint(4));
		CArmy* ostmark = RaiseArmy(OST, FORT);
		ostmark->SetHidden(true);
		siege.TryJoin(ostmark);
		return ostmark->GetSubUnits()[0];
	}

	// The draw the next check day rolls, as its die.
	static int NextDie() { return NextDraws(1)[0] % 10; }

	// Days pass until the siege's check day has rolled; the answer of that day.
	static bool RunToCheckDay(CSiege& siege)
	{
		for (int day = 0; day < 100; ++day)
		{
			const std::uint32_t drawn = GetSynchedRandomDrawCount();
			const bool over = siege.DailyCheck();
			if (over || GetSynchedRandomDrawCount() != drawn)
				return over;
		}
		ADD_FAILURE() << "no check day in 100 days";
		return false;
	}
};
}

TEST_F(SiegeTest, RatioStepsAndArtilleryFollowTheirTables)
{
	const CFixedPoint defence(1000);
	struct
	{
		int besiegers;
		int steps;
	} ratios[] = {{1999, 0}, {2000, 1}, {2999, 1}, {3000, 2}, {4000, 2}, {5000, 3}, {8000, 3}, {9000, 4}, {1000000, 6}};
	for (auto c : ratios)
		EXPECT_EQ(CSiege::GetRatioSteps(CFixedPoint(c.besiegers), defence), c.steps) << c.besiegers;
	EXPECT_EQ(CSiege::GetRatioSteps(CFixedPoint(5000), CFixedPoint()), 0) << "no defence at all";

	struct
	{
		int men;
		int fort;
		int bonus;
	} guns[] = {{3500, 2, 1}, {7000, 2, 3}, {1999, 2, 0}, {0, 1, 0}, {50000, 1, 2}, {5000, 0, 0}};
	for (auto c : guns)
		EXPECT_EQ(CSiege::GetArtilleryBonus(c.men, c.fort), c.bonus) << c.men << " men, fort " << c.fort;
}

// Besiegers of exactly DEFENDER_MULTIPLIER times the defence make progress; one man fewer and the day only counts.
TEST_F(SiegeTest, BesiegersNeedTwiceTheDefenceToMakeProgress)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers"});
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	EXPECT_EQ(Province(FORT)->GetSiege(), siege.get());
	EXPECT_FALSE(siege->DailyCheck());
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_NOTHING);
	EXPECT_GT(siege->GetDaysToEvent(), 0);
	EXPECT_EQ(siege->GetTotal(), 1);

	french->GetSubUnits()[0]->AddStrength(CFixedPoint(-1));
	const int days = siege->GetDaysToEvent();
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	EXPECT_FALSE(siege->DailyCheck());
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_TOO_WEAK);
	EXPECT_EQ(siege->GetDaysToEvent(), days) << "nothing else changes that day";
	EXPECT_EQ(siege->GetTotal(), 2);
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawn);
	siege->Close();
}

// A fortress with fewer than ten defending men gives up at its check day whatever the dice; the settlement
// hands it to the besieger with a garrison of 100 men, exchanges prestige and tells the player.
TEST_F(SiegeTest, AFortressOfFewerThanTenMenSurrendersAndChangesHands)
{
	PlayAs(FRA);
	Province(FORT)->SetGarrison(CFixedPoint(9));
	Province(FORT)->SetSiegeResult(-100);
	CArmy* french = RaiseArmy(FRA, FORT);
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	const CFixedPoint frenchPrestige = Country(FRA)->GetPrestige();
	const CFixedPoint ostmarkPrestige = Country(OST)->GetPrestige();
	EXPECT_TRUE(RunToCheckDay(*siege));
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_SURRENDER);
	EXPECT_TRUE(siege->IsEnded());
	EXPECT_EQ(Province(FORT)->GetController(), Tag(FRA));
	EXPECT_EQ(Province(FORT)->GetGarrison(), CFixedPoint(100));
	EXPECT_GT(Country(FRA)->GetPrestige(), frenchPrestige);
	EXPECT_LT(Country(OST)->GetPrestige(), ostmarkPrestige);
	ASSERT_EQ(LoggedTypes(), std::vector<std::string>{"SIEGEOVER"});
	siege->Close();
	EXPECT_EQ(Province(FORT)->GetSiege(), nullptr);
}

// A roll reaching BREACH breaches the walls only with artillery; without, the same roll starves the fortress.
// Either costs the garrison its share and some men, and leaves progress in the walls.
TEST_F(SiegeTest, ABreachNeedsArtillery)
{
	for (const bool guns : {true, false})
	{
		Province(FORT)->SetGarrison(CFixedPoint(1000));
		Province(FORT)->SetSiegeResult(0);
		Province(FORT)->SetBreach(0);
		CArmy* french = guns ? RaiseArmy(FRA, FORT, {"guns", "guns", "fusiliers", "fusiliers"})
							 : RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers", "fusiliers", "fusiliers"});
		std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
		siege->DailyCheck();
		ASSERT_GT(siege->GetDaysToEvent(), 0);
		// 4,000 men against 1,000: 2 ratio steps, fort 2; two thousand guns over two levels give 1.
		const int modifier = 2 - 2 + (guns ? 1 : 0) + 1;
		Province(FORT)->SetSiegeResult(NSiege::BREACH - NextDie() - modifier);
		EXPECT_FALSE(RunToCheckDay(*siege)) << guns;
		if (guns)
		{
			EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_BREACH);
			EXPECT_EQ(Province(FORT)->GetBreach(), 1);
			// 1,000 - (50 + 10)
			EXPECT_EQ(Province(FORT)->GetGarrison(), CFixedPoint(940));
		}
		else
		{
			EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_LACK_OF_SUPPLIES);
			EXPECT_EQ(Province(FORT)->GetBreach(), 0);
			// 1,000 - (20 + 5)
			EXPECT_EQ(Province(FORT)->GetGarrison(), CFixedPoint(975));
		}
		siege->Close();
	}
}

// The check interval: SIEGE_CHECK_DAYS, an island fort's own days, the defensiveness of the province and its
// controller, held at a factor of 0.250.
TEST_F(SiegeTest, TheCheckIntervalFollowsIslandAndDefensiveness)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers", "fusiliers"});
	struct
	{
		const char* name;
		bool island;
		int defensiveness;
		int days;
	} cases[] = {{"plain", false, 0, 4}, {"island", true, 0, 8}, {"defensive", false, 1, 8}, {"floor", false, -5, 1}};
	for (auto c : cases)
	{
		Province(FORT)->GetTemplate()->SetIslandFort(c.island);
		Country(OST)->GetModifier().SetValue(MODIFIER_DEFENSIVENESS, CFixedPoint(c.defensiveness));
		std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
		siege->DailyCheck();
		EXPECT_EQ(siege->GetDaysToEvent(), c.days) << c.name;
		siege->Close();
	}
}

// An island fort that is not blockaded holds out ISLAND_FORT_CHECK_DAYS, and an open port two days more; once an
// enemy fleet blockades it, the normal days apply.
TEST_F(SiegeTest, ABlockadeTakesAnIslandFortsAndAPortsDaysAway)
{
	Province(4)->AddBuilding(BuildingDatabase::GetInstance()->GetBuilding("fort2"), true);
	Province(4)->GetTemplate()->SetIslandFort(true);
	Province(4)->SetGarrison(CFixedPoint(1000));
	CArmy* french = RaiseArmy(FRA, 4, {"fusiliers", "fusiliers", "fusiliers"});
	for (const bool blockaded : {false, true})
	{
		if (blockaded)
		{
			RaiseNavy(FRA, {"liners"});
			Province(4)->RecomputeBlockade();
		}
		ASSERT_EQ(Province(4)->IsBlockaded(), blockaded);
		std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(4), *french);
		siege->DailyCheck();
		EXPECT_EQ(siege->GetDaysToEvent(), blockaded ? 4 : 8 + 2) << blockaded;
		siege->Close();
	}
}

TEST_F(SiegeTest, JoiningTakesEnemiesOfTheControllerWhoFightNoBesieger)
{
	DeclareWar(GBR, OST);
	CArmy* french = RaiseArmy(FRA, FORT);
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	// VAL fights OST, but also FRA: refused. Rebels never join another country's siege.
	DeclareWar(VAL, OST);
	EXPECT_FALSE(siege->TryJoin(RaiseArmy(VAL, FORT)));
	EXPECT_FALSE(siege->TryJoin(RaiseArmy(REB, FORT)));
	CArmy* marching = RaiseArmy(GBR, FORT);
	marching->SetPath(Path({4}), false);
	EXPECT_FALSE(siege->TryJoin(marching)) << "a moving unit";
	CArmy* brennish = RaiseArmy(GBR, FORT);
	EXPECT_TRUE(siege->TryJoin(brennish));
	EXPECT_FALSE(siege->TryJoin(brennish)) << "already in the siege";
	EXPECT_EQ(siege->GetAttackers(), (std::vector<CCountryTag>{Tag(FRA), Tag(GBR)}));
	// The controller's army hidden in the fortress defends, and the answer is still no.
	CArmy* ostmark = RaiseArmy(OST, FORT);
	ostmark->SetHidden(true);
	EXPECT_FALSE(siege->TryJoin(ostmark));
	EXPECT_EQ(ostmark->GetSiege(), siege.get());
	EXPECT_EQ(siege->GetDefenderUnits().GetCount(), 1);
	siege->Close();
}

// While the walls stand and the last check day brought no success, the sheltering defenders are held at the
// morale floor; a besieger who left the province is dropped, and with no besieger left the siege is over.
TEST_F(SiegeTest, DefendersHoldTheMoraleFloorAndBesiegersWhoLeftAreDropped)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers", "fusiliers", "fusiliers"});
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	CSubUnit* defender = ShelterDefender(*siege);
	defender->SetMorale(CFixedPoint());
	siege->DailyCheck();
	EXPECT_EQ(defender->GetMorale(), CFixedPoint(1)) << "4 x 0.25";
	Province(FORT)->SetBreach(1);
	defender->SetMorale(CFixedPoint());
	siege->DailyCheck();
	EXPECT_EQ(defender->GetMorale(), CFixedPoint()) << "a breach lets morale fall";

	french->SetLocation(Province(4), false);
	EXPECT_TRUE(siege->DailyCheck());
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_TOO_WEAK);
	EXPECT_EQ(siege->GetAttackerUnits().GetCount(), 0);
	EXPECT_TRUE(siege->GetAttackers().empty());
	EXPECT_EQ(french->GetSiege(), nullptr);
	siege->Close();
}

// A lack of supplies lets the sheltering defenders' morale fall; a day on which the besiegers are too weak sets the
// last result to -1, and from the next day on the defenders are held at the floor again.
TEST_F(SiegeTest, AfterALackOfSuppliesATooWeakDayRestoresTheMoraleFloor)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers", "fusiliers", "fusiliers"});
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	CSubUnit* defender = ShelterDefender(*siege);
	siege->DailyCheck();
	// 4,000 men against 2,000: 1 ratio step, fort 2, no guns.
	Province(FORT)->SetSiegeResult(NSiege::LACK_OF_SUPPLIES - NextDie() - (1 - 2 + 1));
	EXPECT_FALSE(RunToCheckDay(*siege));
	ASSERT_EQ(siege->GetLastResult(), CSiege::RESULT_LACK_OF_SUPPLIES);

	defender->SetMorale(CFixedPoint());
	siege->DailyCheck();
	EXPECT_EQ(defender->GetMorale(), CFixedPoint()) << "starving defenders are not held";
	french->GetSubUnits()[0]->SetStrength(CFixedPoint());
	siege->DailyCheck();
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_TOO_WEAK);
	EXPECT_EQ(defender->GetMorale(), CFixedPoint()) << "the too weak day itself still starts from the lack";
	siege->DailyCheck();
	EXPECT_EQ(defender->GetMorale(), CFixedPoint(1)) << "4 x 0.25";
	siege->Close();
}

// Rebels who take a fortress hold it as their faction's; the defending player hears that the faction won.
TEST_F(SiegeTest, ATakenFortressBelongsToTheRebelFactionThatTookIt)
{
	CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() + "rabble_name;Rabble;\nrabble_army;Mob;\n", 1);
	CRebelTypeDatabase::GetInstance()->ReadFile(*ReaderOver("rabble = { area = all }\n", "common/rebel_types.txt"));
	PlayAs(OST);
	CRebelFaction* faction = CGameState::GetInstance()->CreateRebelFaction(
		*Province(6), *CRebelTypeDatabase::GetInstance()->GetRebelType("rabble"), 0);
	CUnit* mob = dynamic_cast<CUnit*>(FindObjectById(faction->SpawnRebels(*Province(6), 1)));
	ASSERT_NE(mob, nullptr);
	mob->AddSubUnits({NewSubUnit("fusiliers", REB), NewSubUnit("fusiliers", REB)});
	mob->SetLocation(Province(FORT), false);
	Province(FORT)->SetGarrison(CFixedPoint(9));
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *mob);
	EXPECT_TRUE(RunToCheckDay(*siege));
	EXPECT_EQ(Province(FORT)->GetController(), Tag(REB));
	EXPECT_TRUE(faction->HasProvince(FORT));
	ASSERT_EQ(LoggedTypes(), std::vector<std::string>{"SIEGEOVER"});
	EXPECT_EQ(m_Idler.logEntries[0]->GetParameters().GetValue("WINNER"), "Rabble");
	EXPECT_EQ(m_Idler.logEntries[0]->GetParameters().GetValue("RESULT"), "RESULT_LOSS");
	siege->Close();
	CRebelTypeDatabase::DestroyInstance();
}

// Walls that are gone end the siege at its next check without a result: nobody wins it, and the besiegers stand in
// an open province.
TEST_F(SiegeTest, ASiegeWhoseWallsAreGoneEndsWithoutResult)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers"});
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	EXPECT_FALSE(siege->DailyCheck());
	for (const char* fort : {"fort2", "fort1"})
		Province(FORT)->RemoveBuilding(BuildingDatabase::GetInstance()->GetBuilding(fort), true);
	ASSERT_EQ(Province(FORT)->GetFortLevel(), 0);
	EXPECT_TRUE(siege->DailyCheck());
	EXPECT_FALSE(siege->IsEnded());
	EXPECT_EQ(siege->GetLastResult(), CSiege::RESULT_NOTHING);
	EXPECT_EQ(Province(FORT)->GetController(), Tag(OST));
	siege->Close();
}

// Besiegers without strength abandon the siege: they leave it and the news names them.
TEST_F(SiegeTest, BeatenBesiegersAbandonTheSiegeWithNews)
{
	CArmy* french = RaiseArmy(FRA, FORT);
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	EXPECT_FALSE(siege->CheckEnd());
	french->GetSubUnits()[0]->SetStrength(CFixedPoint());
	EXPECT_TRUE(siege->CheckEnd());
	EXPECT_TRUE(siege->IsEnded());
	EXPECT_EQ(siege->GetAttackerUnits().GetCount(), 0);
	EXPECT_EQ(Province(FORT)->GetController(), Tag(OST));
	ASSERT_EQ(LoggedTypes(), std::vector<std::string>{"SIEGEOVER_ABANDON"});
	const CMessageValue& news = *m_Idler.logEntries[0];
	EXPECT_EQ(news.GetFirstCountry(), Tag(OST));
	EXPECT_EQ(news.GetParameters().GetValue("ATTACKER"), Tag(FRA).GetName());
	siege->Close();
}

// The garrison army that stands for the fortress in an assault: regiments of the garrison template for the
// controller, in its centre; its men go back to the fortress when the battle closes.
TEST_F(SiegeTest, AGarrisonOf2500MenMakesRegimentsOf1000And1000And500)
{
	CArmy* french = RaiseArmy(FRA, FORT);
	auto assault = std::make_unique<CLandCombat>();
	assault->SetAssault(true, false);
	assault->SetLocation(Province(FORT));
	assault->CreateSides();
	assault->AddAttackingUnit(french);
	assault->GetDefender()->CreateGarrison(2500);
	CUnit* garrison = assault->GetDefender()->GetGarrison();
	ASSERT_NE(garrison, nullptr);
	EXPECT_TRUE(garrison->IsGarrison());
	EXPECT_EQ(garrison->GetCountry(), Tag(OST));
	EXPECT_EQ(garrison->GetLocation(), Province(FORT));
	std::vector<int> men;
	for (const CSubUnit* regiment : garrison->GetFlankSubUnits(CUnit::FLANK_CENTRE))
		men.push_back(regiment->GetStrengthInt());
	EXPECT_EQ(men, (std::vector<int>{1000, 1000, 500}));
	EXPECT_EQ(assault->GetDefenders(), std::vector<CCountryTag>{Tag(OST)});
	assault->GetDefender()->CreateGarrison(700);
	EXPECT_EQ(assault->GetDefender()->GetGarrison(), garrison) << "one garrison a side";
	assault->Close();
	assault.reset();
	EXPECT_EQ(Province(FORT)->GetGarrison(), CFixedPoint(2000)) << "2,500 men back, within the fort's 2,000";
	EXPECT_EQ(Country(OST)->GetUnits().GetCount(), 0);
}

// A siege saved between two check days goes on from the same day after loading.
TEST_F(SiegeTest, ASavedSiegeKeepsItsDaysAndResult)
{
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers"});
	std::unique_ptr<CSiege> siege = CSiege::Begin(*Province(FORT), *french);
	siege->DailyCheck();
	siege->DailyCheck();
	CMemoryWriter out;
	siege->Write(out.Writer());
	std::unique_ptr<CCombat> loaded = CCombat::CreateForLoading(KEYWORD_SIEGE_COMBAT);
	auto reader = ReaderOver(out.Bytes(), "save.txt");
	reader->ReadStatement();
	loaded->Read(*reader);
	auto* copy = static_cast<CSiege*>(loaded.get());
	EXPECT_EQ(copy->GetTotal(), 2);
	EXPECT_EQ(copy->GetRound(), siege->GetRound());
	EXPECT_EQ(copy->GetDaysToEvent(), siege->GetDaysToEvent());
	EXPECT_EQ(copy->GetLastResult(), siege->GetLastResult());
	siege->Close();
	loaded->Close();
}

// An assault ordered on a besieged fortress is a land battle in which the fortress's garrison stands as an army.
TEST_F(SiegeTest, AnAssaultTheManagerStartsRaisesTheFortressGarrison)
{
	CCombatManager& manager = CGameState::GetInstance()->GetCombatManager();
	CArmy* french = RaiseArmy(FRA, FORT, {"fusiliers", "fusiliers"});
	manager.CheckUnit(*french, Province(FORT));
	ASSERT_NE(Province(FORT)->GetSiege(), nullptr);
	ASSERT_TRUE(french->IsInSiege());

	EXPECT_EQ(manager.PickFight(*Province(FORT), *french, true), CCombat::KIND_LAND);
	CCombat* assault = Province(FORT)->GetBattle();
	ASSERT_NE(assault, nullptr);
	EXPECT_TRUE(assault->IsAssault());
	EXPECT_EQ(french->GetCombat(), assault);
	const CUnit* garrison = assault->GetDefender()->GetGarrison();
	ASSERT_NE(garrison, nullptr);
	EXPECT_EQ(garrison->GetCountry(), Tag(OST));
	EXPECT_EQ(garrison->GetTotalStrength(), CFixedPoint(1000)) << "the fortress's 1,000 men";
	EXPECT_EQ(assault->GetDefenders(), std::vector<CCountryTag>{Tag(OST)});
	manager.Clear();
}
