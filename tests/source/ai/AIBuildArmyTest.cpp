// The computer's army-building plan: the rotation, the money gates, where regiments, warships and transports are
// ordered, and which regiment goes when the upkeep is too high.
#include "../../support/ScriptTestWorld.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPlanBuildArmy.h"
#include "ai/CountryAI.h"
#include "country/BuildUnitCommand.h"
#include "military/Army.h"
#include "military/DisbandRegimentCommand.h"
#include "military/SubUnit.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/SubUnitDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The plan with every draw 1 and the capital plan's state set by the test.
class CTestBuildArmy : public CAIPlanBuildArmy
{
public:
	explicit CTestBuildArmy(CAIKing* king) : CAIPlanBuildArmy(king)
	{
		SetParent(king);
		Activate();
	}
	bool capitalShort = false;
	int capitalRegiments = 0;

protected:
	int DrawBelow(int) const override { return 1; }
	bool IsCapitalPlanShort() const override { return capitalShort; }
	int GetCapitalPlanRegiments() const override { return capitalRegiments; }
};
}

class CAIBuildArmyTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
		m_GarrisonSpeed = NAI::GARRISON_SPEED;
		NAI::GARRISON_SPEED = CFixedPoint(1);
		m_InfantryRatio = NAI::INFANTRY_RATIO;
		m_MilitiaRatio = NAI::MILITIA_RATIO;
		NAI::INFANTRY_RATIO = 0.5f;
		NAI::MILITIA_RATIO = 0.25f;
		auto units = ReaderOver("line = { type = infantry build_cost = 10 build_cost_manpower = 0.001 build_time = 30 "
								"speed = 2 attack_combat = 1 defense_combat = 1 }\n"
								"line_copy = { type = infantry build_cost = 10 build_cost_manpower = 0.001 build_time = 30 "
								"speed = 2 attack_combat = 1 defense_combat = 1 }\n"
								"watch = { type = militia build_cost = 5 build_cost_manpower = 0.001 build_time = 30 "
								"speed = 0.5 }\n"
								"liner = { type = big_ship build_cost = 50 build_time = 90 speed = 5 }\n"
								"hulk = { type = transport transport = yes build_cost = 20 build_time = 60 speed = 5 }\n",
			"units.txt");
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		auto brigades = ReaderOver("FRA = { brigade = { name = Line type = line count = 1000 }\n"
								   "brigade = { name = LineCopy type = line_copy count = 1000 }\n"
								   "brigade = { name = Watch type = watch count = 1000 }\n"
								   "squadron = { name = Liners type = liner count = 1 }\n"
								   "squadron = { name = Hulks type = hulk count = 1 } }\n",
			"brigades/FRA.txt");
		CBrigadeDatabase::GetInstance()->ReadFile(*brigades);
		CCountry& france = *Country(FRA);
		france.SetTreasury(CFixedPoint(100000));
		france.SetManpower(CFixedPoint(100));
		france.SetEstimatedMonthlyIncome(CFixedPoint(1000));
		france.GetCountryAI().SetStatic(true);
		france.GetCountryAI().AddArmyWish(10);
		m_Controller = std::make_unique<CAIController>(Tag(FRA));
		france.SetAIController(m_Controller.get());
		m_Controller->Start();
		King().SetSpendableMoney(10000.0f);
		Harbour(1);
	}

	void TearDown() override
	{
		Harbour(0);
		Country(FRA)->GetCountryAI().AddArmyWish(-10);
		for (auto& army : m_Armies)
			Country(FRA)->RemoveUnit(army.get());
		m_Controller->Shutdown();
		Country(FRA)->SetAIController(nullptr);
		m_Controller.reset();
		CBrigadeDatabase::DestroyInstance();
		NAI::GARRISON_SPEED = m_GarrisonSpeed;
		NAI::INFANTRY_RATIO = m_InfantryRatio;
		NAI::MILITIA_RATIO = m_MilitiaRatio;
		CScriptTestWorld::TearDown();
	}

	CAIKing& King() { return *m_Controller->GetCountryKing(); }
	void Harbour(int level)
	{
		const_cast<CProvinceModifier&>(Province(1)->GetModifier()).SetValue(MODIFIER_HARBOR_LEVEL, CFixedPoint(level));
	}

	// An army of France with one regiment of the brigade for each strength given.
	CArmy& AddArmy(const std::vector<CFixedPoint>& strengths, const char* brigade = "Line")
	{
		m_Armies.push_back(std::make_unique<CArmy>());
		CArmy& army = *m_Armies.back();
		army.SetCountry(Tag(FRA));
		for (CFixedPoint strength : strengths)
		{
			auto* regiment = new CSubUnit();
			regiment->SetTemplate(CBrigadeDatabase::GetInstance()->GetBrigade(brigade));
			regiment->SetCountry(Tag(FRA));
			regiment->SetStrength(strength);
			army.InsertSubUnits({regiment}, CUnit::FLANK_CENTRE);
		}
		Country(FRA)->AddUnit(&army);
		return army;
	}

	// The brigades and provinces of the "buildunit" commands in the outbox, in order.
	std::vector<std::pair<std::string, int>> Orders() const
	{
		std::vector<std::pair<std::string, int>> orders;
		for (const auto& command : m_Controller->GetOutbox())
		{
			if (const auto* build = dynamic_cast<const CBuildUnitCommand*>(command.get()))
				orders.emplace_back(build->GetBrigade()->GetName(), build->GetProvince());
		}
		return orders;
	}

	std::unique_ptr<CAIController> m_Controller;
	std::vector<std::unique_ptr<CArmy>> m_Armies;
	CFixedPoint m_GarrisonSpeed;
	float m_InfantryRatio = 0.0f;
	float m_MilitiaRatio = 0.0f;
};

TEST_F(CAIBuildArmyTest, TheMoneyGateFollowsTheUpkeepRatio)
{
	const CFixedPoint upkeep(10);
	const struct
	{
		int forces;
		int owned;
		int occupied;
		int ratio;
		float money;
		bool blocked;
	} cases[] = {
		{5, 40, 0, 750, 0.0f, false}, // three quarters of the income: never blocked
		{5, 40, 0, 1250, 119.0f, true}, // five quarters: blocked below a year's upkeep
		{5, 40, 0, 1250, 120.0f, false},
		{5, 40, 0, 1251, 100000.0f, true}, // above: blocked whatever the money
		{0, 40, 0, 5000, 0.0f, false}, // no forces at all
		{5, 39, 2, 5000, 0.0f, false}, // more than one province in twenty occupied lifts the gate
		{5, 40, 2, 5000, 0.0f, true}, // exactly one in twenty does not
		{5, 40, 0, -1, 0.0f, false}, // no income
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CAIPlanBuildArmy::BlocksRecruiting(c.forces, c.owned, c.occupied, c.ratio, c.money, upkeep), c.blocked)
			<< c.forces << " " << c.owned << " " << c.occupied << " " << c.ratio << " " << c.money;
	}
}

// France owns provinces 1 (a core port) and 2 (the richer): a think orders at most owned / 5 + 1 = 1 regiment, in
// the richer province; with the capital plan short it is a garrison; of the equal brigades Line and LineCopy the
// first in the database wins.
TEST_F(CAIBuildArmyTest, RecruitingOrdersOneRegimentAProvinceUpToTheLimit)
{
	AddArmy({CFixedPoint(1)});
	Province(1)->SetBaseTax(CFixedPoint(2), false);
	Province(2)->SetBaseTax(CFixedPoint(5), false);
	for (bool capitalShort : {false, true})
	{
		CTestBuildArmy plan(&King());
		plan.capitalShort = capitalShort;
		plan.SetSpareManpower(50);
		const size_t before = m_Controller->GetOutbox().size();
		plan.Recruit();
		const auto orders = Orders();
		ASSERT_EQ(m_Controller->GetOutbox().size() - before, 1u) << capitalShort;
		EXPECT_EQ(orders.back(), std::make_pair(std::string(capitalShort ? "Watch" : "Line"), 2)) << capitalShort;
		EXPECT_EQ(plan.GetSpareManpower(), 49) << "1000 men at 0.001 each";
		plan.Stop();
	}
}

// Counter 1 with no spare manpower falls through to the transport; counter 0 orders the warship in the core port.
TEST_F(CAIBuildArmyTest, TheRotationFallsThroughWithoutManpower)
{
	AddArmy({CFixedPoint(1), CFixedPoint(1), CFixedPoint(1), CFixedPoint(1)});
	Country(FRA)->SetManpower(CFixedPoint());
	CTestBuildArmy plan(&King());
	plan.SetRotationCounter(1);
	plan.Think();
	plan.Think();
	const auto orders = Orders();
	ASSERT_EQ(orders.size(), 2u);
	EXPECT_EQ(orders[0], std::make_pair(std::string("Hulks"), 1));
	EXPECT_EQ(orders[1], std::make_pair(std::string("Hulks"), 1)) << "counter 2 tries the transport first";
	EXPECT_EQ(plan.GetRotationCounter(), 3);
	plan.Think();
	ASSERT_EQ(Orders().size(), 3u);
	EXPECT_EQ(Orders()[2], std::make_pair(std::string("Liners"), 1));
	plan.Stop();
}

TEST_F(CAIBuildArmyTest, NoShipIsOrderedWithoutAHarbour)
{
	AddArmy({CFixedPoint(1)});
	Harbour(0);
	CTestBuildArmy plan(&King());
	plan.BuildTransport();
	plan.BuildWarship();
	EXPECT_TRUE(Orders().empty());
	Harbour(1);
	plan.BuildWarship();
	EXPECT_EQ(Orders().size(), 1u);
	plan.Stop();
}

// The weakest regiment below strength 2 goes; none at 2 or above; the flag stays until one goes.
TEST_F(CAIBuildArmyTest, DisbandingTakesTheWeakestBelowTwoThousand)
{
	AddArmy({CFixedPoint(3), CFixedPoint(2)});
	CTestBuildArmy plan(&King());
	plan.SetOverBudget(true);
	plan.DisbandWeakest();
	EXPECT_TRUE(m_Controller->GetOutbox().empty());
	EXPECT_TRUE(plan.IsOverBudget());
	CArmy& weak = AddArmy({CFixedPoint::FromRaw(1500), CFixedPoint::FromRaw(900)});
	plan.DisbandWeakest();
	ASSERT_EQ(m_Controller->GetOutbox().size(), 1u);
	EXPECT_NE(dynamic_cast<const CDisbandRegimentCommand*>(m_Controller->GetOutbox().front().get()), nullptr);
	EXPECT_FALSE(plan.IsOverBudget());
	(void)weak;
	plan.Stop();
}

TEST_F(CAIBuildArmyTest, NoIncomeCountsAsOverBudget)
{
	CTestBuildArmy plan(&King());
	Country(FRA)->SetEstimatedMonthlyIncome(CFixedPoint());
	EXPECT_EQ(CAIPlanBuildArmy::GetUpkeepRatio(*Country(FRA)), -1);
	plan.CheckUpkeep();
	EXPECT_TRUE(plan.IsOverBudget());
	plan.Stop();
}
