#include "../military/MovementWorld.h"

#include "country/RebelManager.h"
#include "map/Area.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"

#include <string>

namespace
{
class RebelManagerTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		auto types = ReaderOver("REVOLT = { log = yes }\nUNITARRIVED = { log = yes }\n", "messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
		LoadTypes("rabble = { area = all spawn_chance = { factor = 1 } brigades = { line } secondary = { horse } }\n"
				  "patriots = { area = culture brigades = { militia } }\n"
				  "loyalists = { area = nation friend = VAL general = yes leaders = { 5 } brigades = { line }\n"
				  "  movement_evaluation = { factor = 1 modifier = { factor = 4 revolt_risk = 5 } } }\n"
				  "leaderless = { general = yes }\n");
		NBase::REVOLT_RISK_MODULO = 100;
	}

	void TearDown() override
	{
		DestroyAllAreas();
		CRebelTypeDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	static void LoadTypes(const std::string& text)
	{
		auto reader = ReaderOver(text, "common/rebel_types.txt");
		CRebelTypeDatabase::GetInstance()->ReadFile(*reader);
	}

	static const CRebelType* Type(const std::string& name)
	{
		return CRebelTypeDatabase::GetInstance()->GetRebelType(name);
	}

	static CRebelManager& Manager() { return *CRebelManager::GetInstance(); }
	static const std::vector<std::unique_ptr<CRebelFaction>>& Factions()
	{
		return CGameState::GetInstance()->GetRebelFactions();
	}
	static CUnit* Army(const CIdPair& id) { return dynamic_cast<CUnit*>(FindObjectById(id)); }
};
}

// Each country rolls once a month, on the day its index gives: index 40 on day 9 of January, 12 of February
// and 10 of April (days counted from 0).
TEST_F(RebelManagerTest, CountriesRollOnTheDayTheirIndexGives)
{
	const struct
	{
		const char* date;
		bool rolls;
	} cases[] = {{"1700.1.10", true}, {"1700.1.11", false}, {"1700.2.13", true}, {"1700.4.11", true},
		{"1700.4.10", false}};
	for (const auto& c : cases)
		EXPECT_EQ(CRebelManager::IsCheckDay(40, CDate::FromString(c.date)), c.rolls) << c.date;
	// Index 35: day 4 of a 31-day month, day 5 of a 30-day month.
	EXPECT_TRUE(CRebelManager::IsCheckDay(35, CDate::FromString("1700.1.5")));
	EXPECT_TRUE(CRebelManager::IsCheckDay(35, CDate::FromString("1700.6.6")));
	EXPECT_FALSE(CRebelManager::IsCheckDay(35, CDate::FromString("1700.6.5")));
}

// A province without revolt risk never rises; one far above the modulo rises on one draw in twelve.
TEST_F(RebelManagerTest, RevoltRiskDecidesTheRisings)
{
	for (int i = 0; i < 50; ++i)
		Manager().CheckRisings(*Country(FRA), 0);
	EXPECT_TRUE(Factions().empty());
	Province(1)->SetRevoltRisk(CFixedPoint(50), false);
	for (int i = 0; i < 200 && Factions().empty(); ++i)
		Manager().CheckRisings(*Country(FRA), 0);
	ASSERT_EQ(Factions().size(), 1u);
	EXPECT_EQ(Factions()[0]->GetType(), Type("rabble"));
	EXPECT_EQ(Factions()[0]->GetProvince(), Province(1));
	ASSERT_EQ(Factions()[0]->GetArmies().size(), 1u);
	EXPECT_EQ(Army(Factions()[0]->GetArmies()[0])->GetLocation(), Province(1));
	EXPECT_EQ(Factions()[0]->GetPair().type, CRebelFaction::ID_TYPE);
}

// The size: men / 100 plus tax / 10, scaled, times the factor, rounded; never above the regiments the controller
// could muster, and a rising always raises one at least.
TEST_F(RebelManagerTest, TheSizeOfARisingIsCappedByTheControllersMen)
{
	Country(FRA)->UpdateMaxManpower();
	ASSERT_LT(Country(FRA)->GetMaxManpower(), CFixedPoint(1000));
	Province(1)->SetManpower(CFixedPoint(2000), false);
	Province(1)->SetBaseTax(CFixedPoint(20), false);
	EXPECT_EQ(Manager().GetRebelSize(*Province(1), CFixedPoint(20)), 0) << "no thousand men to muster";
	Manager().StartRising(*Province(1), Type("rabble"), 0, CCountryTag());
	ASSERT_EQ(Factions().size(), 1u);
	EXPECT_EQ(Army(Factions()[0]->GetArmies()[0])->GetNumSubUnits(), 1);
	// The rising took the open province at once; the cap is FRA's while it holds the province.
	Province(1)->SetController(Tag(FRA), CDate::InitNull(), false);
	Country(FRA)->UpdateMaxManpower();
	const int cap = Country(FRA)->GetMaxManpower().GetRaw() / 1000000;
	ASSERT_GT(cap, 11);
	// (20 + 2) x 0.250 = 5.500; times 2 gives 11; times 20 gives 110, at most the cap.
	EXPECT_EQ(Manager().GetRebelSize(*Province(1), CFixedPoint(2)), 11);
	EXPECT_EQ(Manager().GetRebelSize(*Province(1), CFixedPoint(20)), std::min(110, cap));
}

// A type of area all raises a new movement every time; one of a culture joins the last movement that fits.
TEST_F(RebelManagerTest, RisingsJoinTheLastFittingMovement)
{
	Manager().StartRising(*Province(1), Type("rabble"), 1, CCountryTag());
	Manager().StartRising(*Province(1), Type("rabble"), 1, CCountryTag());
	EXPECT_EQ(Factions().size(), 2u);
	Manager().StartRising(*Province(1), Type("patriots"), 1, CCountryTag());
	Manager().StartRising(*Province(2), Type("patriots"), 1, CCountryTag());
	ASSERT_EQ(Factions().size(), 3u);
	EXPECT_EQ(Factions()[2]->GetArmies().size(), 2u);
	Manager().StartRising(*Province(2), nullptr, 1, CCountryTag());
	EXPECT_EQ(Factions().size(), 3u) << "no type, no rising";
}

// Five regiments: primary, all, primary, all, primary, each of the draw of its turn.
TEST_F(RebelManagerTest, RegimentsAlternateBetweenThePrimaryAndTheWholeList)
{
	const std::vector<int> draws = NextDraws(5);
	Manager().StartRising(*Province(1), Type("rabble"), 5, CCountryTag());
	const CUnit* army = Army(Factions()[0]->GetArmies()[0]);
	ASSERT_EQ(army->GetNumSubUnits(), 5);
	const char* all[] = {"line", "horse"};
	std::vector<std::string> expected;
	for (int i = 0; i < 5; ++i)
		expected.push_back(i % 2 == 0 ? "line" : all[static_cast<unsigned>(draws[static_cast<std::size_t>(i)]) % 2]);
	std::vector<std::string> raised;
	for (const CSubUnit* regiment : army->GetSubUnits())
		raised.push_back(regiment->GetTemplate()->GetName());
	std::sort(raised.begin(), raised.end());
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(raised, expected);
	EXPECT_EQ(army->GetCountry().GetText(), std::string("REB"));
	EXPECT_EQ(army->GetFriend().GetText(), std::string("---"));
}

// A general leads only when the list gives a real one.
TEST_F(RebelManagerTest, AGeneralLeadsOnlyWhenOneIsFree)
{
	CLeader* five = NewGeneral("id = 5");
	Manager().StartRising(*Province(4), Type("loyalists"), 1, CCountryTag());
	Manager().StartRising(*Province(1), Type("leaderless"), 1, CCountryTag());
	EXPECT_EQ(Army(Factions()[0]->GetArmies()[0])->GetLeader(), five);
	EXPECT_EQ(Army(Factions()[0]->GetArmies()[0])->GetFriend().GetText(), std::string("VAL"));
	EXPECT_FALSE(Army(Factions()[1]->GetArmies()[0])->HasLeader());
}

// The news of a rising goes only to the player who controls the province.
TEST_F(RebelManagerTest, OnlyTheControllingPlayerHearsOfTheRising)
{
	PlayAs(FRA);
	Manager().StartRising(*Province(4), Type("rabble"), 1, CCountryTag());
	EXPECT_TRUE(LoggedTypes().empty());
	Manager().StartRising(*Province(1), Type("rabble"), 1, CCountryTag());
	EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"REVOLT"});
}

// Armies march for the best province of their ground and stop where they first reach it; with nowhere to go
// outside their ground they head home.
TEST_F(RebelManagerTest, ArmiesMarchAndStopOnHomeGround)
{
	Own(VAL, 5);
	Province(5)->SetController(Tag(VAL), CDate::InitNull(), false);
	BuildAllAreas();
	Province(5)->SetRevoltRisk(CFixedPoint(10), false);
	CRebelFaction* loyalists = CGameState::GetInstance()->CreateRebelFaction(*Province(4), *Type("loyalists"), 0);
	CUnit* army = Army(loyalists->SpawnRebels(*Province(1), 1));
	ASSERT_NE(army, nullptr);
	EXPECT_EQ(loyalists->ChooseMoveTarget(army), Province(5));
	loyalists->DailyUpdate();
	std::vector<int> path;
	for (int id : army->GetPath())
		path.push_back(id);
	EXPECT_EQ(path, (std::vector<int>{2, 4})) << "cut at Valdoria's first province";

	CRebelFaction* rabble = CGameState::GetInstance()->CreateRebelFaction(*Province(1), *Type("patriots"), 0);
	CUnit* wanderer = Army(rabble->SpawnRebels(*Province(1), 1));
	rabble->DailyUpdate();
	EXPECT_FALSE(wanderer->IsMoving()) << "at home already, with nothing better";
}
