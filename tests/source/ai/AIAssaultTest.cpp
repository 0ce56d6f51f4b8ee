// The King orders an assault on a siege its country leads only when the odds, the morale and the neighbourhood allow
// it, and an island fortress only while it is blockaded.
#include "../military/CombatWorld.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "map/TerrainCategory.h"
#include "military/AssaultCommand.h"
#include "military/CombatManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class AIAssaultTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		// VAL's fortress in 4, of level 1, with a garrison, besieged by a French army with guns.
		m_Fortress = std::make_unique<CTerrainCategory>("fortress_ground", 0);
		m_Fortress->Read(*ReaderOver("fort_level = 1\n}\n", "terrain.txt"));
		Province(4)->GetTemplate()->SetTerrainCategory(m_Fortress.get());
		Province(4)->UpdateModifiers();
		NMilitary::GARRISON_SIZE = CFixedPoint(1000);
		NAI::BREACH_STRENGTH_MULTIPLIER = CFixedPoint::FromRaw(1500);
		NAI::ASSAULT_STRENGTH_MULTIPLIER = CFixedPoint(3);
		Province(4)->SetGarrison(CFixedPoint(100));
		Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
		m_Besieger = RaiseArmy(FRA, 4, {"fusiliers", "fusiliers", "guns"});
		Manager().CheckUnit(*m_Besieger, Province(4));
		m_Controller = std::make_unique<CAIController>(Tag(FRA));
		Country(FRA)->SetAIController(m_Controller.get());
		m_Controller->Start();
	}

	void TearDown() override
	{
		m_Controller->Shutdown();
		Country(FRA)->SetAIController(nullptr);
		Manager().Clear();
		Province(4)->GetTemplate()->SetIslandFort(false);
		NMilitary::GARRISON_SIZE = m_GarrisonSize;
		NAI::MIN_ASSAULT_ODDS = m_LeastOdds;
		NAI::BREACH_STRENGTH_MULTIPLIER = m_Breached;
		NAI::ASSAULT_STRENGTH_MULTIPLIER = m_Assaulted;
		CCombatWorld::TearDown();
	}

	static CCombatManager& Manager() { return CGameState::GetInstance()->GetCombatManager(); }

	// Asks the King with the besieger and returns the assaults it ordered.
	int Assaults()
	{
		CUnitList units;
		units.PushBack(m_Besieger);
		const std::size_t before = m_Controller->GetOutboxSize();
		const bool ordered = m_Controller->GetCountryKing()->ChooseAssaultSiege(units);
		int assaults = 0;
		for (std::size_t i = before; i < m_Controller->GetOutboxSize(); ++i)
			assaults += dynamic_cast<const CAssaultCommand*>(m_Controller->GetOutbox()[i].get()) != nullptr ? 1 : 0;
		EXPECT_EQ(ordered, assaults > 0);
		return assaults;
	}

	CFixedPoint Odds() const { return Province(4)->GetSiege()->GetAssaultOdds(); }

	std::unique_ptr<CTerrainCategory> m_Fortress;
	const CFixedPoint m_GarrisonSize = NMilitary::GARRISON_SIZE;
	const CFixedPoint m_LeastOdds = NAI::MIN_ASSAULT_ODDS;
	const CFixedPoint m_Breached = NAI::BREACH_STRENGTH_MULTIPLIER;
	const CFixedPoint m_Assaulted = NAI::ASSAULT_STRENGTH_MULTIPLIER;
	CArmy* m_Besieger = nullptr;
	std::unique_ptr<CAIController> m_Controller;
};
}

TEST_F(AIAssaultTest, OddsBreachAndArtilleryDecideTheAssault)
{
	ASSERT_NE(Province(4)->GetSiege(), nullptr);
	ASSERT_EQ(Province(4)->GetSiege()->GetMainAttacker(), Tag(FRA));
	ASSERT_GT(Province(4)->GetGarrison(), CFixedPoint());
	// The guns (1,000 men) outweigh fort level 1 × 500: without a breach the odds must be twice the least.
	struct SCase
	{
		int breach;
		// The least odds, as a share of the siege's odds in thousandths.
		int least;
		int assaults;
	} cases[] = {{0, 500, 1}, {0, 501, 0}, {0, 1000, 0}, {1, 1000, 1}, {1, 1001, 0}};
	for (const SCase& c : cases)
	{
		Province(4)->SetBreach(c.breach);
		const CFixedPoint odds = Odds();
		ASSERT_GT(odds.GetRaw(), 0);
		NAI::MIN_ASSAULT_ODDS = CFixedPoint::FromRaw((static_cast<int64_t>(odds.GetRaw()) * c.least + 999) / 1000);
		EXPECT_EQ(Assaults(), c.assaults) << c.breach << " " << c.least;
	}
}

TEST_F(AIAssaultTest, AHostileArmyNearbyOrAnIslandFortressStopsTheAssault)
{
	Province(4)->SetBreach(1);
	NAI::MIN_ASSAULT_ODDS = CFixedPoint::FromRaw(1);
	EXPECT_EQ(Assaults(), 1);

	Province(4)->GetTemplate()->SetIslandFort(true);
	EXPECT_EQ(Assaults(), 0) << "an island fortress that is not blockaded";
	RaiseNavy(FRA, {"liners"});
	Province(4)->RecomputeBlockade();
	ASSERT_TRUE(Province(4)->IsBlockaded());
	EXPECT_EQ(Assaults(), 1) << "blockaded";
	Province(4)->GetTemplate()->SetIslandFort(false);

	RaiseArmy(VAL, 5, {"fusiliers", "fusiliers"});
	EXPECT_EQ(Assaults(), 0) << "two thousand Valdorians next door";
}
