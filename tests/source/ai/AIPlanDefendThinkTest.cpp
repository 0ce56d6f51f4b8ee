// The defence plan's thinks: the lead army's supply and detachments, withdrawal and redirection at home; strike
// armies, the capital's garrisons and expeditions by sea.
#include "../military/MovementWorld.h"

#include "ai/AIAdmiral.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPlanDefend.h"
#include "map/Area.h"
#include "military/CombatManager.h"
#include "military/CombatSide.h"
#include "military/Siege.h"
#include "script/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The thinks, open to the tests.
class CThinkingPlan : public CAIPlanDefend
{
public:
	using CAIPlanDefend::CAIPlanDefend;
	using CAIPlanDefend::DirectSupportArmies;
	using CAIPlanDefend::ThinkCapital;
	using CAIPlanDefend::ThinkExpedition;
	using CAIPlanDefend::ThinkHome;
	using CAIPlanDefend::ThinkStrike;
};
}

class CAIPlanDefendThinkTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		m_SupplyBase = NMilitary::SUPPLY_BASE;
		m_HomeCoefficient = NMilitary::SUPPLY_HOMECOEFF;
		m_ControlledCoefficient = NMilitary::SUPPLY_CONTROLLEDCOEFF;
		NMilitary::SUPPLY_BASE = CFixedPoint(2);
		NMilitary::SUPPLY_HOMECOEFF = CFixedPoint(1);
	}

	void TearDown() override
	{
		if (m_Controller)
		{
			m_Controller->Shutdown();
			Country(FRA)->SetAIController(nullptr);
			m_Controller.reset();
		}
		NMilitary::SUPPLY_BASE = m_SupplyBase;
		NMilitary::SUPPLY_HOMECOEFF = m_HomeCoefficient;
		NMilitary::SUPPLY_CONTROLLEDCOEFF = m_ControlledCoefficient;
		CMovementWorld::TearDown();
	}

	// FRA under the computer, its King (and Admiral) active.
	CAIKing& StartKing()
	{
		m_Controller = std::make_unique<CAIController>(Tag(FRA));
		Country(FRA)->SetAIController(m_Controller.get());
		m_Controller->Start();
		// Posting the empty outbox fills the pool of unit ids, as the day's pass does.
		m_Controller->PostOutbox(m_Session);
		return *m_Controller->GetCountryKing();
	}

	CThinkingPlan* NewPlan(CAIKing& king, int province)
	{
		auto* plan = new CThinkingPlan(&king, province);
		plan->SetParent(&king);
		plan->Activate();
		return plan;
	}

	// The keywords of the commands FRA posted, in order.
	std::vector<std::string> Posted() const
	{
		std::vector<std::string> keywords;
		for (const auto& command : m_Controller->GetOutbox())
			keywords.push_back(GetKeywordText(command->GetType()));
		return keywords;
	}

	bool HasPosted(const std::string& keyword) const
	{
		const std::vector<std::string> keywords = Posted();
		return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
	}

	std::unique_ptr<CAIController> m_Controller;
	CFixedPoint m_SupplyBase;
	CFixedPoint m_HomeCoefficient;
	CFixedPoint m_ControlledCoefficient;
};

// Home

// What a lead army over the supply limit splits off: a quarter of its size at least, and, far over it, no more than
// two thirds of the limit unless a quarter is more.
TEST_F(CAIPlanDefendThinkTest, TheLeadArmySplitsOffAQuarterOrTwoThirdsOfTheLimit)
{
	const struct
	{
		int size;
		int limit;
		int split;
	} cases[] = {{10, 9, 2}, {12, 10, 3}, {13, 12, 3}, {20, 10, 6}, {30, 15, 10}, {40, 10, 10}, {9, 0, 2}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIPlanDefend::GetDetachmentSize(c.size, c.limit), c.split) << c.size << " over " << c.limit;
}

// Abroad the home limit is scaled by the whole parts of the coefficients: with a home part of 1 and a controlled
// part of 0 nothing is left, and a home part of 0 scales to 0 rather than dividing by it.
TEST_F(CAIPlanDefendThinkTest, ForeignSupplyLimitsScaleByTheWholeCoefficients)
{
	const struct
	{
		int homeRaw;
		int controlledRaw;
		int limit;
		int scaled;
	} cases[] = {{1000, 500, 10, 0}, {1500, 900, 10, 0}, {1000, 1000, 10, 20}, {2000, 1000, 10, 10},
		{500, 1000, 10, 0}, {0, 2000, 10, 0}};
	for (const auto& c : cases)
	{
		NMilitary::SUPPLY_HOMECOEFF = CFixedPoint::FromRaw(c.homeRaw);
		NMilitary::SUPPLY_CONTROLLEDCOEFF = CFixedPoint::FromRaw(c.controlledRaw);
		EXPECT_EQ(CAIPlanDefend::ScaleForeignSupplyLimit(c.limit), c.scaled) << c.homeRaw << " " << c.controlledRaw;
	}
	NMilitary::SUPPLY_HOMECOEFF = CFixedPoint::FromRaw(1500);
	NMilitary::SUPPLY_CONTROLLEDCOEFF = CFixedPoint::FromRaw(900);
	EXPECT_EQ(CAIPlanDefend::GetLeadSupplyLimit(*Province(3), Tag(FRA)), 0) << "GBR's capital feeds no FRA army";
	EXPECT_EQ(CAIPlanDefend::GetLeadSupplyLimit(*Province(1), Tag(FRA)), 3) << "2 at home, times 1.5";
}

// Three regiments over a limit of two: the lead army splits for supply, but never where a siege runs.
TEST_F(CAIPlanDefendThinkTest, TheLeadArmySplitsForSupplyOnlyOutsideASiege)
{
	CAIKing& king = StartKing();
	for (bool besieged : {false, true})
	{
		CThinkingPlan* plan = NewPlan(king, 1);
		CArmy* lead = RaiseArmy(FRA, 1, {"line", "line", "line"});
		plan->AddArmy(lead);
		EXPECT_EQ(plan->GetNominalSize(*lead), 3);
		CSiege siege;
		if (besieged)
			Province(1)->SetSiege(&siege);
		plan->ThinkHome();
		EXPECT_EQ(plan->GetOverSupplyProvince(), besieged ? nullptr : Province(1)) << besieged;
		Province(1)->SetSiege(nullptr);
		plan->Fail();
		Delete(lead);
	}
}

// The detachment a lead army over the supply limit splits off has as many regiments of a thousand men as the
// supply asks for, not a single one.
TEST_F(CAIPlanDefendThinkTest, TheLeadArmySplitsOffAsManyRegimentsAsTheSupplyAsks)
{
	NMilitary::SUPPLY_BASE = CFixedPoint(6);
	CAIKing& king = StartKing();
	const struct
	{
		int regiments;
		int detached;
	} cases[] = {{7, 1}, {9, 3}, {20, 5}};
	for (const auto& c : cases)
	{
		CThinkingPlan* plan = NewPlan(king, 1);
		CArmy* lead = RaiseArmy(FRA, 1, std::vector<const char*>(static_cast<size_t>(c.regiments), "line"));
		plan->AddArmy(lead);
		plan->ThinkHome();
		EXPECT_EQ(plan->GetDetachments().size(), 1u) << c.regiments;
		EXPECT_EQ(king.CountStayingSubUnits(*lead), c.regiments - c.detached) << c.regiments << " over a limit of 6";
		plan->Fail();
		Delete(lead);
	}
}

// The enemy must outnumber the friends by the ratio and reach the army before it would leave by itself.
TEST_F(CAIPlanDefendThinkTest, AnArmyWithdrawsOnlyWhenTheStrongerEnemyArrivesFirst)
{
	const struct
	{
		float enemy;
		float friendly;
		int ownDays;
		int enemyDays;
		bool evades;
	} cases[] = {{15.0f, 10.0f, 5, 3, true}, {15.0f, 10.0f, 3, 3, true}, {15.0f, 10.0f, 2, 3, false},
		{14.9f, 10.0f, 5, 3, false}, {0.1f, 0.0f, 5, 3, false}, {0.2f, 0.0f, 5, 3, true}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIPlanDefend::IsEvasionDue(c.enemy, c.friendly, 1.5f, c.ownDays, c.enemyDays), c.evades)
			<< c.enemy << " against " << c.friendly << ", " << c.ownDays << " / " << c.enemyDays << " days";
}

// A detachment more than twice the lead army's size takes the lead; the old lead becomes a detachment.
TEST_F(CAIPlanDefendThinkTest, ADetachmentTwiceTheLeadsSizeTakesTheLead)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* lead = RaiseArmy(FRA, 1);
	CArmy* equal = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* big = RaiseArmy(FRA, 1, {"line", "line", "line"});
	for (CArmy* army : {lead, equal, big})
		plan->AddArmy(army);
	plan->AddDetachment(equal->GetPair());
	plan->AddDetachment(big->GetPair());
	plan->UpdateDetachments(10, plan->GetNominalSize(*lead));
	EXPECT_EQ(plan->GetFirstArmy(), big);
	EXPECT_EQ(plan->GetDetachments(), (std::vector<CIdPair>{equal->GetPair(), lead->GetPair()}));
	plan->Fail();
}

// Armies near the lead army big enough against the supply limit become detachments.
TEST_F(CAIPlanDefendThinkTest, BigArmiesBesideTheLeadBecomeDetachments)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArea area;
	Province(1)->SetArea(&area);
	Province(2)->SetArea(&area);
	CArmy* lead = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* small = RaiseArmy(FRA, 2);
	CArmy* large = RaiseArmy(FRA, 2, {"line", "line", "line"});
	for (CArmy* army : {lead, small, large})
		plan->AddArmy(army);
	// Limit 8 with a lead of 2: above max(8 - 2, 8 / 4) = 6 only; limit 4: above max(2, 1) = 2.
	plan->UpdateDetachments(8, 2);
	EXPECT_TRUE(plan->GetDetachments().empty());
	plan->UpdateDetachments(4, 2);
	EXPECT_EQ(plan->GetDetachments(), std::vector<CIdPair>{large->GetPair()});
	plan->Fail();
	Province(1)->SetArea(nullptr);
	Province(2)->SetArea(nullptr);
}

// A moving lead army takes a new target only when it is cheaper by more than 50.
TEST_F(CAIPlanDefendThinkTest, ANewTargetMustBeCheaperByMoreThanFifty)
{
	EXPECT_TRUE(CAIPlanDefend::IsMuchCheaper(200.0f, 149.0f));
	EXPECT_FALSE(CAIPlanDefend::IsMuchCheaper(200.0f, 150.0f));
	EXPECT_FALSE(CAIPlanDefend::IsMuchCheaper(200.0f, 199.0f));
	EXPECT_TRUE(CAIPlanDefend::IsMuchCheaper(CAIPlanDefend::UNOWNED, 100.0f));
}

// Strike, capital, expedition

// Over the quota the plan lets go of one army a think, the slowest, then the next slowest.
TEST_F(CAIPlanDefendThinkTest, AStrikePlanOverItsQuotaReleasesItsSlowestArmy)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* line = RaiseArmy(FRA, 1, {"line"});
	CArmy* militia = RaiseArmy(FRA, 1, {"militia"});
	CArmy* horse = RaiseArmy(FRA, 1, {"horse"});
	for (CArmy* army : {line, militia, horse})
		plan->AddArmy(army);
	plan->SetQuota(1);
	plan->ThinkStrike();
	EXPECT_EQ(militia->GetAgent(), &king);
	EXPECT_EQ(plan->GetArmies()->GetCount(), 2);
	plan->ThinkStrike();
	EXPECT_EQ(line->GetAgent(), &king);
	EXPECT_EQ(horse->GetAgent(), plan);
	plan->ThinkStrike();
	EXPECT_EQ(horse->GetAgent(), plan) << "at the quota";
	EXPECT_FALSE(plan->IsShortOfRegiments());
	plan->SetQuota(2);
	plan->ThinkStrike();
	EXPECT_TRUE(plan->IsShortOfRegiments());
	plan->Fail();
}

// A strike army marches on even where its first step is not safe: occupying is its whole task.
TEST_F(CAIPlanDefendThinkTest, AStrikeArmyTakesAnUnsafeFirstStepAnyway)
{
	CArea home;
	CArea valdoria;
	for (int province : {1, 2})
	{
		home.AddProvince(Province(province));
		Province(province)->SetArea(&home);
	}
	valdoria.AddProvince(Province(4));
	Province(4)->SetArea(&valdoria);
	home.RebuildLinks();
	valdoria.RebuildLinks();
	DeclareWar(FRA, VAL);
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 2);
	plan->AddArmy(army);
	plan->SetQuota(1);
	// Three Valdorian regiments hold the only way into Valdoria.
	RaiseArmy(VAL, 4, {"line", "line", "line"});
	ASSERT_FALSE(plan->IsSafeToEnter(army, Province(4)));
	plan->ThinkStrike();
	EXPECT_EQ(army->GetAIDestination(), 4);
	EXPECT_TRUE(HasPosted("move_order"));
	EXPECT_TRUE(HasPosted("evading"));
	plan->Fail();
	for (int province : {1, 2, 4})
		Province(province)->SetArea(nullptr);
}

// An expedition to an enemy island cannot march: the country's transports carry it, and the lead army boards at its
// port.
TEST_F(CAIPlanDefendThinkTest, AnExpeditionToAnIslandGoesBySeaAndBoards)
{
	CArea home;
	CArea island;
	for (int province : {1, 2})
	{
		home.AddProvince(Province(province));
		Province(province)->SetArea(&home);
	}
	// Province 8, off Ostmark's coast, is the island: Ostmark's 5 is left out of every area.
	island.AddProvince(Province(8));
	Province(8)->SetArea(&island);
	home.RebuildLinks();
	island.RebuildLinks();
	Link(SEA, 8, CFixedPoint(1));
	Province(8)->GetTemplate()->SetPortSeaZone(SEA);
	Province(8)->CreatePort(8);
	Own(GBR, 8);
	DeclareWar(FRA, GBR);
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	plan->AddNavy(Raise<CNavy>(FRA, 1, {"transports"}));
	plan->SetTarget(8, false);
	EXPECT_FALSE(plan->CanMarchTo(Province(8)));
	plan->ThinkExpedition();
	EXPECT_EQ(plan->GetTarget(), 8);
	EXPECT_TRUE(plan->IsTargetBySea());
	ASSERT_FALSE(Posted().empty());
	EXPECT_EQ(Posted().back(), "load_unit");
	plan->Fail();
	for (int province : {1, 2, 8})
		Province(province)->SetArea(nullptr);
}

// The capital 6, an island 3, a province next to a hostile owner 3; one more on the coast.
TEST_F(CAIPlanDefendThinkTest, IslandsAndTheCapitalAreTheMostExposed)
{
	const CCountry& france = *Country(FRA);
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(1), france), 6);
	Province(1)->GetTemplate()->MarkCoastal();
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(1), france), 7);
	// Province 3 has no land next to it.
	Own(FRA, 3);
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(3), france), 3);
	Province(3)->GetTemplate()->MarkCoastal();
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(3), france), 4);
	// Province 2 borders VAL's 4.
	DeclareWar(FRA, VAL);
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(2), france), 3);
	Country(FRA)->SetCapital(2);
	EXPECT_EQ(CAIPlanDefend::GetProvinceDanger(*Province(2), france), 6);
}

// No owned and held province wants a garrison: the capital plan orders nothing and waits 15.
TEST_F(CAIPlanDefendThinkTest, ACapitalPlanWithNothingExposedWaitsFifteen)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	plan->SetCapitalPlan(true);
	EXPECT_EQ(plan->ThinkCapital(), 10) << "no army";
	EXPECT_TRUE(plan->IsShortOfRegiments());
	plan->AddArmy(RaiseArmy(FRA, 2, {"Garrison"}));
	// The capital is occupied and province 2 has no fort.
	Province(1)->SetController(Tag(GBR), CDate::InitNull(), false);
	EXPECT_EQ(plan->ThinkCapital(), 15);
	EXPECT_TRUE(Posted().empty());
	Province(1)->SetController(Tag(FRA), CDate::InitNull(), false);
	// With the capital held, its need of 3 regiments is more than the plan's one: the garrison hides there.
	const int countdown = plan->ThinkCapital();
	EXPECT_GE(countdown, 10);
	EXPECT_LE(countdown, 20);
	EXPECT_TRUE(plan->IsShortOfRegiments());
	EXPECT_TRUE(HasPosted("hide_in_fortress"));
	plan->Fail();
}

// Two transports where the army needs one place: the navy small enough goes back to the Admiral and nothing is
// split; the army then boards the one left.
TEST_F(CAIPlanDefendThinkTest, SurplusTransportsGoBackBeforeAnySplitAndTheArmyBoards)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	CNavy* first = Raise<CNavy>(FRA, 1, {"transports"});
	CNavy* second = Raise<CNavy>(FRA, 1, {"transports"});
	plan->AddArmy(army);
	plan->AddNavy(first);
	plan->AddNavy(second);
	const int capacity = first->GetTransportCapacity();
	ASSERT_GE(capacity, 2);
	plan->ShipExpedition(army, *Province(3), army->GetTransportSize(), army->GetTransportSize());
	EXPECT_NE(first->GetAgent(), plan);
	EXPECT_EQ(second->GetAgent(), plan);
	EXPECT_FALSE(HasPosted("create_unit"));
	EXPECT_TRUE(plan->IsTargetBySea());
	ASSERT_FALSE(Posted().empty());
	EXPECT_EQ(Posted().back(), "load_unit");
	plan->Fail();
}

// An army that has to leave, with no area of its country to march to and no ships, is left to the King's recall of
// strays, which sends it to the capital.
TEST_F(CAIPlanDefendThinkTest, AnArmyWithNoWayHomeGoesToTheStrayRecall)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 8);
	plan->AddArmy(army);
	plan->SetTarget(2, false);
	army->SetLeaving(true);
	plan->ThinkExpedition();
	EXPECT_EQ(plan->GetTarget(), 2);
	EXPECT_EQ(army->GetAIDestination(), 1);
	EXPECT_TRUE(HasPosted("move_order"));
	plan->Fail();
}

// Two detachments that fit the province's supply limit together merge; a moving one is halted first.
TEST_F(CAIPlanDefendThinkTest, DetachmentsThatFitTheSupplyLimitMerge)
{
	NMilitary::SUPPLY_BASE = CFixedPoint(3);
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* lead = RaiseArmy(FRA, 2);
	CArmy* first = RaiseArmy(FRA, 1);
	CArmy* second = RaiseArmy(FRA, 1);
	for (CArmy* army : {lead, first, second})
		plan->AddArmy(army);
	EXPECT_FALSE(plan->MergeDetachmentsAt(Province(1))) << "no detachments";
	plan->AddDetachment(first->GetPair());
	plan->AddDetachment(second->GetPair());
	CAIAgent::SetAIDestination(*second, 2);
	EXPECT_TRUE(plan->MergeDetachmentsAt(Province(1)));
	EXPECT_EQ(Posted(), std::vector<std::string>{"cancel_movement"});
	EXPECT_FALSE(CAIAgent::HasAIDestination(*second));
	EXPECT_FALSE(plan->MergeDetachmentsAt(Province(1)));
	EXPECT_EQ(Posted().back(), "merge_units");
	// Together they would fill the limit of 3: no merge.
	NMilitary::SUPPLY_BASE = CFixedPoint(2);
	const size_t before = Posted().size();
	EXPECT_FALSE(plan->MergeDetachmentsAt(Province(1)));
	EXPECT_EQ(Posted().size(), before);
	plan->Fail();
}

// An idle support army with nothing to besiege next to it follows the lead army.
TEST_F(CAIPlanDefendThinkTest, SupportArmiesFollowTheLeadArmy)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* lead = RaiseArmy(FRA, 2);
	CArmy* support = RaiseArmy(FRA, 1);
	plan->AddArmy(lead);
	plan->AddArmy(support);
	plan->DirectSupportArmies();
	EXPECT_EQ(support->GetAIDestination(), 2);
	EXPECT_EQ(Posted(), std::vector<std::string>{"move_order"});
	plan->Fail();
}

// Support armies that a merge already posted takes are left where they stand: they are gone once it runs.
TEST_F(CAIPlanDefendThinkTest, SupportArmiesThatAreMergingStay)
{
	CAIKing& king = StartKing();
	CThinkingPlan* plan = NewPlan(king, 1);
	CArmy* lead = RaiseArmy(FRA, 2);
	CArmy* support = RaiseArmy(FRA, 1);
	CArmy* other = RaiseArmy(FRA, 1);
	for (CArmy* army : {lead, support, other})
		plan->AddArmy(army);
	ASSERT_TRUE(plan->MergeArmiesAt(Province(1), *plan->GetArmies(), true, false));
	plan->DirectSupportArmies();
	EXPECT_EQ(Posted(), std::vector<std::string>{"merge_units"});
	plan->Fail();
}

// The King storms a siege of its own that nothing threatens; not while the besiegers' morale is below half.
TEST_F(CAIPlanDefendThinkTest, TheKingStormsASiegeWithGoodOddsAndMorale)
{
	const CFixedPoint minimumOdds = NAI::MIN_ASSAULT_ODDS;
	const CFixedPoint assaultMultiplier = NAI::ASSAULT_STRENGTH_MULTIPLIER;
	NAI::MIN_ASSAULT_ODDS = CFixedPoint();
	NAI::ASSAULT_STRENGTH_MULTIPLIER = CFixedPoint(1);
	CAIKing& king = StartKing();
	DeclareWar(FRA, VAL);
	CArmy* army = RaiseArmy(FRA, 4);
	// Valdoria's defenders hide in the fortress.
	RaiseArmy(VAL, 4)->SetHidden(true);
	CUnitList units;
	units.PushBack(army);
	EXPECT_FALSE(king.ChooseAssaultSiege(units)) << "no siege";
	CCombat* siege =
		CGameState::GetInstance()->GetCombatManager().StartCombat(*Province(4), CCombat::KIND_SIEGE, army, nullptr, false);
	ASSERT_NE(siege, nullptr);
	ASSERT_TRUE(army->IsInSiege());
	for (CSubUnit* subUnit : army->GetSubUnits())
		subUnit->SetMorale(Country(FRA)->GetLandMorale() * CFixedPoint::FromRaw(400));
	EXPECT_FALSE(king.ChooseAssaultSiege(units)) << "morale below half";
	EXPECT_TRUE(Posted().empty());
	for (CSubUnit* subUnit : army->GetSubUnits())
		subUnit->SetMorale(Country(FRA)->GetLandMorale());
	ASSERT_GE(siege->GetAssaultOdds(), CFixedPoint());
	EXPECT_TRUE(king.ChooseAssaultSiege(units));
	EXPECT_EQ(Posted(), std::vector<std::string>{"assault"});
	CGameState::GetInstance()->GetCombatManager().Clear();
	NAI::MIN_ASSAULT_ODDS = minimumOdds;
	NAI::ASSAULT_STRENGTH_MULTIPLIER = assaultMultiplier;
}
