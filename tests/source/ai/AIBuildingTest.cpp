// The computer's building agent and building plans: what it builds, how the plan pays, and what stops it.
#include "../../support/ScriptTestWorld.h"

#include "ai/AIBuildingAgent.h"
#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "ai/AIPlanBuilding.h"
#include "ai/CountryAI.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Rule.h"
#include "military/SubUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class CAIBuildingTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
		auto reader = ReaderOver("market = { cost = 40 time = 30 ai_will_do = { factor = 1 } }\n"
								 "free_hall = { cost = 0 time = 0 ai_will_do = { factor = 1 } }\n",
			"buildings.txt");
		BuildingDatabase::GetInstance()->Load(*reader);
		// An army of one regiment is all Valdoria, without ports, wants: its building is not held back.
		m_Army.SetCountry(Tag(VAL));
		m_Army.InsertSubUnits({new CSubUnit()}, CUnit::FLANK_CENTRE);
		Country(VAL)->AddUnit(&m_Army);
		m_Controller = std::make_unique<CAIController>(Tag(VAL));
		Country(VAL)->SetAIController(m_Controller.get());
		Country(VAL)->GetCountryAI().SetStatic(true);
	}

	void TearDown() override
	{
		m_Controller->Shutdown();
		Country(VAL)->SetAIController(nullptr);
		m_Controller.reset();
		Country(VAL)->RemoveUnit(&m_Army);
		BuildingDatabase::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	CAIKing& King() { return *m_Controller->GetCountryKing(); }
	static const CBuilding& Market() { return *BuildingDatabase::GetInstance()->GetBuilding("market"); }

	// A plan of the King's building agent for the market in the province, active.
	CAIPlanBuilding* StartPlan(int province)
	{
		CAIBuildingAgent* agent = King().GetBuildingAgent();
		auto* plan = new CAIPlanBuilding(&King());
		plan->SetTarget(agent, Province(province), &Market());
		agent->AddChild(plan);
		plan->Activate();
		return plan;
	}

	CArmy m_Army;
	std::unique_ptr<CAIController> m_Controller;
};

// Reserved 30, spendable 50, cost 40: the reserve pays what it has and the spendable money the rest.
TEST_F(CAIBuildingTest, APlanPaysFromTheReserveFirstAndOnlyWithMoreThanTheCost)
{
	const struct
	{
		float reserved;
		float spendable;
		int treasuryWish;
		bool builds;
		float reservedAfter;
		float spendableAfter;
	} cases[] = {{30, 50, 0, true, 0, 40}, {0, 40, 0, false, 0, 40}, {100, 40, 900, false, 100, 40},
		{0, 41, 900, true, 0, 1}, {60, 20, 0, true, 20, 20}};
	for (const auto& c : cases)
	{
		CCountryAI& memory = Country(VAL)->GetCountryAI();
		memory.AddTreasuryWish(c.treasuryWish - memory.GetTreasuryWish());
		m_Controller->Start();
		King().SetReservedMoney(c.reserved);
		King().SetSpendableMoney(c.spendable);
		CAIPlanBuilding* plan = StartPlan(4);
		const std::size_t before = m_Controller->GetOutboxSize();
		EXPECT_EQ(plan->TryToBuild(), c.builds) << c.reserved << " " << c.spendable;
		EXPECT_FLOAT_EQ(King().GetReservedMoney(), c.reservedAfter) << c.reserved << " " << c.spendable;
		EXPECT_FLOAT_EQ(King().GetSpendableMoney(), c.spendableAfter) << c.reserved << " " << c.spendable;
		EXPECT_EQ(m_Controller->GetOutboxSize() - before, c.builds ? 1u : 0u) << "the construction is posted";
		if (!c.builds)
		{
			EXPECT_TRUE(plan->IsActive()) << "not enough money only postpones";
		}
		m_Controller->Shutdown();
		m_Controller->SetKing(std::make_unique<CAIKing>(Tag(VAL)));
	}
}

// Joining a war on either side fails every building plan of the country.
TEST_F(CAIBuildingTest, AWarFailsEveryBuildingPlan)
{
	m_Controller->Start();
	CAIPlanBuilding* first = StartPlan(4);
	CAIPlanBuilding* second = StartPlan(4);
	CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_JOINED, &CAIObject::OnWarJoined, Tag(GBR), Tag(VAL));
	EXPECT_TRUE(first->HasFailed());
	EXPECT_TRUE(second->HasFailed());
	EXPECT_TRUE(King().GetBuildingAgent()->GetChildren().empty());
}

TEST_F(CAIBuildingTest, TheAgentStartsOneProjectUnlessTheCountryMayNotBuild)
{
	for (bool forbidden : {true, false})
	{
		Country(VAL)->GetRuleSet().Set(RULE_CAN_NOT_BUILD_BUILDINGS, forbidden);
		m_Controller->Start();
		CAIBuildingAgent& agent = *King().GetBuildingAgent();
		ASSERT_EQ(agent.GetChildren().size(), forbidden ? 0u : 1u) << forbidden;
		agent.ConsiderBuilding();
		EXPECT_EQ(agent.GetChildren().size(), forbidden ? 0u : 1u) << "no second project while one waits";
		m_Controller->Shutdown();
		m_Controller->SetKing(std::make_unique<CAIKing>(Tag(VAL)));
	}
}

// A building wished for anywhere scores higher in every province; a building that costs nothing or takes no time
// still has a finite score.
TEST_F(CAIBuildingTest, WishesRaiseTheScoreAndNothingDividesByZero)
{
	const CCountry& valdoria = *Country(VAL);
	const float plain[] = {CAIBuildingAgent::ScoreBuilding(Market(), *Province(2), valdoria),
		CAIBuildingAgent::ScoreBuilding(Market(), *Province(4), valdoria)};
	Country(VAL)->GetCountryAI().AddBuildingWish("market", 0, 2);
	EXPECT_GT(CAIBuildingAgent::ScoreBuilding(Market(), *Province(2), valdoria), plain[0]);
	EXPECT_GT(CAIBuildingAgent::ScoreBuilding(Market(), *Province(4), valdoria), plain[1]);
	const CBuilding& freeHall = *BuildingDatabase::GetInstance()->GetBuilding("free_hall");
	EXPECT_TRUE(std::isfinite(CAIBuildingAgent::ScoreBuilding(freeHall, *Province(2), valdoria)));
}
