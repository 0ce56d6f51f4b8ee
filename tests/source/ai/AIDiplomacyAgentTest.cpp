// The computer's judgement of requests and wars: the chance of each kind of request, the war score, the threat of a
// neighbouring great power, and the memory that keeps it from pressing a human player again too soon.
#include "../../support/ScriptTestWorld.h"
#include "../country/CountryTestSupport.h"

#include "ai/AIDiplomacyAgent.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "core/SynchedRandom.h"
#include "ai/CountryAI.h"
#include "diplomacy/AllianceAction.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/NullIdlerServices.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "map/Adjacency.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class CAIDiplomacyAgentTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		State()->SetDate(CDate::FromString("1700.1.10"));
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		for (int country : {FRA, GBR, VAL, OST})
		{
			Country(country)->AddEnvoys(0, CFixedPoint(3));
			Country(country)->GetCountryAI().InitRecentRequests(CountryDatabase::GetInstance()->GetCount());
			for (int other : {FRA, GBR, VAL, OST})
				Country(country)->GetRelation(other)->SetValue(CFixedPoint());
		}
		State()->SetController(Tag(FRA), FRA, CGameState::CONTROLLER_LOCAL_PLAYER);
		m_Defines = {NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX};
		m_TruceMonths = NDiplomacy::TRUCE_MONTHS;
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		NDiplomacy::TRUCE_MONTHS = 60;
	}
	void TearDown() override
	{
		NDiplomacy::RELATION_MIN = m_Defines[0];
		NDiplomacy::RELATION_MAX = m_Defines[1];
		NDiplomacy::TRUCE_MONTHS = m_TruceMonths;
		CScriptTestWorld::TearDown();
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	static CDate Today() { return State()->GetDate(); }
	static void PassDays(int days)
	{
		CDate date = Today();
		date.AddHours(24 * days);
		State()->SetDate(date);
	}
	// Adds the lines to the country's memory.
	static void Remember(int country, const std::string& lines)
	{
		Country(country)->GetCountryAI().Read(*ReaderOver(lines, "ai.txt"));
	}
	static void MakeVassal(int overlord, int vassal)
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(vassal), Today());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}
	// A war with one attacker and one defender; the caller ends it.
	static std::unique_ptr<CWar> StartWar(int attacker, int defender)
	{
		auto war = std::make_unique<CWar>(Tag(attacker), Tag(defender));
		war->AddAttacker(Tag(attacker));
		war->AddDefender(Tag(defender));
		return war;
	}
	static int Draw() { return 7; }
	// The two countries' provinces touch, and both know it.
	void Border(int first, int second, int firstProvince, int secondProvince)
	{
		Province(firstProvince)->GetTemplate()->AddAdjacency(CScriptTestWorld::Border(CAdjacency::KIND_ORDINARY, secondProvince));
		Province(secondProvince)->GetTemplate()->AddAdjacency(CScriptTestWorld::Border(CAdjacency::KIND_ORDINARY, firstProvince));
		for (int country : {first, second})
		{
			Country(country)->SetCachedDataDirty();
			Country(country)->UpdateCachedData();
		}
	}

private:
	std::vector<CFixedPoint> m_Defines;
	int m_TruceMonths = 0;
};
}

// The chances of the requests the computer answers, one case of each rule that matters.
TEST_F(CAIDiplomacyAgentTest, RequestChancesFollowTheirRules)
{
	// Access asked of a vassal whose overlord fights the asker.
	MakeVassal(OST, VAL);
	{
		auto war = StartWar(FRA, OST);
		EXPECT_EQ(CMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).GetAcceptance(), 0);
		war->RemoveAttacker(Tag(FRA));
	}

	// A call into a defensive war is answered at once, unless a truce runs with the enemy.
	auto defence = StartWar(OST, FRA);
	Country(GBR)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(10));
	const CAIDiplomacyAgent::SCallToArms call{Tag(FRA), Tag(GBR), {Tag(OST)}, Tag(OST)};
	EXPECT_EQ(CAIDiplomacyAgent::GetCallToArmsAcceptance(call), 100);
	Country(GBR)->GetRelation(OST)->SetLastWar(Today());
	EXPECT_LT(CAIDiplomacyAgent::GetCallToArmsAcceptance(call), 100);
	EXPECT_EQ(CAIDiplomacyAgent::GetCallToArmsAcceptance({Tag(FRA), Tag(GBR), {}, CCountryTag()}), 0) << "no enemy";
	EXPECT_EQ(CAIDiplomacyAgent::GetCallToArmsAcceptance({Tag(FRA), Tag(GBR), {Tag(NAR)}, Tag(NAR)}), 0) << "no such war";
	defence->RemoveAttacker(Tag(OST));

	// The dominant powers stay out of coalitions but take the lead of one.
	Country(VAL)->Read(*ReaderOver("land_dominance = 4\nnaval_dominance = 4\n", "VAL.txt"));
	State()->SetLandDominantTag(Tag(VAL));
	EXPECT_EQ(CAIDiplomacyAgent::GetCoalitionAcceptance(Tag(FRA), Tag(FRA), Tag(VAL), false, &Draw), 0);
	m_Coalition.AddMember(Tag(VAL));
	EXPECT_EQ(CAIDiplomacyAgent::GetPromoteAcceptance(Tag(FRA), Tag(VAL), &Draw), 100);
	EXPECT_EQ(CAIDiplomacyAgent::GetPromoteAcceptance(Tag(FRA), Tag(GBR), &Draw), 0) << "a minor power";
	// An overlord's invitation is always taken.
	EXPECT_EQ(CAIDiplomacyAgent::GetCoalitionAcceptance(Tag(OST), Tag(OST), Tag(VAL), false, &Draw), 100);
}

// The call, the coalition invitation and the hand-over of the lead answer with the computer's rules, and a
// computer's invitation that is turned down is remembered like a refused access request.
TEST_F(CAIDiplomacyAgentTest, ActionsAnswerWithTheComputersRules)
{
	auto defence = StartWar(OST, FRA);
	Country(GBR)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(10));
	const CCallAction call(Tag(FRA), Tag(GBR), Tag(OST), Today());
	EXPECT_FALSE(call.IsAutoAccepted());
	EXPECT_EQ(call.GetAcceptance(), 100) << "a defensive call";
	EXPECT_EQ(CCallAction(Tag(FRA), Tag(GBR), Tag(NAR), Today()).GetAcceptance(), 0) << "no war with versus";
	defence->RemoveAttacker(Tag(OST));

	Country(VAL)->Read(*ReaderOver("land_dominance = 4\nnaval_dominance = 4\n", "VAL.txt"));
	State()->SetLandDominantTag(Tag(VAL));
	EXPECT_EQ(CAllianceAction(Tag(FRA), Tag(VAL), Today()).GetAcceptance(), 0) << "the dominant power";
	MakeVassal(OST, VAL);
	EXPECT_EQ(CAllianceAction(Tag(OST), Tag(VAL), Today()).GetAcceptance(), 100) << "its overlord";
	m_Coalition.AddMember(Tag(VAL));
	EXPECT_EQ(CCoalitionPromoteAction(Tag(FRA), Tag(VAL), Today()).GetAcceptance(), 100);
	EXPECT_EQ(CCoalitionPromoteAction(Tag(FRA), Tag(GBR), Today()).GetAcceptance(), 0) << "a minor power";

	struct
	{
		int actor;
		bool recorded;
	} cases[] = {{GBR, true}, {FRA, false}};
	for (const auto& c : cases)
	{
		CAllianceAction refused(Tag(c.actor), Tag(OST), Today());
		refused.SetAnswer(CDiplomaticAction::ANSWER_DECLINED);
		refused.Execute();
		const auto& recent = Country(c.actor)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_ACCESS)[OST];
		EXPECT_EQ(recent == std::make_pair(CAIDiplomacyAgent::GetToday(), 0), c.recorded) << c.actor;
	}
}

// A war is not wanted against a country under truce or befriended; a plain target gets a score.
TEST_F(CAIDiplomacyAgentTest, WarScoreRefusesTrucesAndFriends)
{
	Border(FRA, VAL, 2, 4);
	const auto score = [] { return CAIDiplomacyAgent::EvaluateWar(*Country(FRA), Tag(VAL), &Draw); };
	EXPECT_EQ(score(), -1.0f) << "no war target";
	Remember(FRA, "war_target = { id = \"VAL\" value = 100 }\n");
	const float plain = score();
	EXPECT_NE(plain, -1.0f);
	Country(FRA)->GetRelation(VAL)->SetLastWar(Today());
	EXPECT_EQ(score(), -1.0f) << "a truce runs";
	Country(FRA)->GetRelation(VAL)->SetLastWar(CDate::InitNull());
	EXPECT_EQ(score(), plain);
	Country(FRA)->GetCountryAI().AddBefriend(Tag(VAL), 50);
	EXPECT_EQ(score(), -1.0f) << "befriended";
	Country(FRA)->GetCountryAI().AddAntagonize(Tag(VAL), 10);
	EXPECT_NE(score(), -1.0f) << "befriended but antagonised";
	MakeVassal(FRA, VAL);
	EXPECT_EQ(score(), -1.0f) << "its own vassal";
}

// A call from a side whose war score stands below -50 is refused; the score is the defender's when the caller
// defends.
TEST_F(CAIDiplomacyAgentTest, ACallFromASideFarBehindIsRefused)
{
	for (int id : {1, 2, 5})
		Province(id)->SetCity(true, false);
	Country(GBR)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(10));
	auto war = StartWar(OST, FRA);
	const CAIDiplomacyAgent::SCallToArms call{Tag(FRA), Tag(GBR), {Tag(OST)}, Tag(OST)};
	// FRA's capital weighs two thirds of its land.
	struct
	{
		int held;
		int heldBy;
		int expected;
	} cases[] = {{0, 0, 100}, {2, OST, 100}, {1, OST, 0}, {5, FRA, 100}};
	for (const auto& c : cases)
	{
		for (int id : {1, 2, 5})
			Province(id)->SetController(Province(id)->GetOwner(), CDate::InitNull(), false);
		if (c.held != 0)
			Province(c.held)->SetController(Tag(c.heldBy), CDate::InitNull(), false);
		ASSERT_GE(Country(FRA)->GetWarCapacity(), 11);
		EXPECT_EQ(CAIDiplomacyAgent::GetCallToArmsAcceptance(call), c.expected)
			<< c.held << " held, OST's score " << war->GetWarScore(Tag(OST), Tag(FRA));
	}
	war->RemoveAttacker(Tag(OST));
}

// A minor power's coalition lead goes to a major power whose monthly surplus pays the subsidies of the other members.
TEST_F(CAIDiplomacyAgentTest, TheLeadIsTakenWhenTheSurplusPaysTheSubsidies)
{
	const CFixedPoint factor = NDiplomacy::COALITION_MEMBER_COST_FACTOR;
	NDiplomacy::COALITION_MEMBER_COST_FACTOR = CFixedPoint::FromRaw(200);
	Country(VAL)->Read(*ReaderOver("land_dominance = 4\nnaval_dominance = 4\n", "VAL.txt"));
	ASSERT_EQ(Country(VAL)->GetStatus(), CCountry::STATUS_MAJOR_POWER);
	ASSERT_EQ(Country(FRA)->GetStatus(), CCountry::STATUS_MINOR_POWER);
	m_Coalition.AddMember(Tag(VAL));
	Country(VAL)->SetEstimatedMonthlyIncome(CFixedPoint(10));
	// The subsidies are a fifth of each member's income; VAL's own does not count.
	struct
	{
		int french;
		int british;
		int expected;
	} cases[] = {{0, 0, 85}, {20, 29, 85}, {25, 25, 0}, {0, 60, 0}};
	for (const auto& c : cases)
	{
		Country(FRA)->SetEstimatedMonthlyIncome(CFixedPoint(c.french));
		Country(GBR)->SetEstimatedMonthlyIncome(CFixedPoint(c.british));
		EXPECT_EQ(CAIDiplomacyAgent::GetPromoteAcceptance(Tag(FRA), Tag(VAL), &Draw), c.expected)
			<< c.french << " " << c.british;
	}
	NDiplomacy::COALITION_MEMBER_COST_FACTOR = factor;
}

// A target small enough to be taken whole, by a country that is not, gets half the help of its guarantor once the
// attacker is the stronger: the war looks better.
TEST_F(CAIDiplomacyAgentTest, ASwallowableTargetIsHelpedHalfHeartedly)
{
	const int maxSize = NDiplomacy::MAX_ANNEX_SIZE;
	Border(FRA, VAL, 2, 4);
	Remember(FRA, "war_target = { id = \"VAL\" value = 100 }\n");
	auto* guarantee = new CGuaranteeAgreement();
	guarantee->Init(Tag(OST), Tag(VAL), Today());
	State()->GetDiplomacy().AddAgreement(guarantee, true);
	guarantee->Apply();
	Country(VAL)->SetCachedDataDirty();
	Country(VAL)->UpdateCachedData();
	ASSERT_EQ(Country(VAL)->GetGuarantors(), std::vector<CCountryTag>{Tag(OST)});
	// Strengths 34 and 90: the guarantor far off brings a third of its own, which the half share brings down to a
	// ratio above 2 (from just above 1).
	Country(FRA)->SetManpower(CFixedPoint(1700));
	Country(OST)->SetManpower(CFixedPoint(4500));
	const auto score = [] { return CAIDiplomacyAgent::EvaluateWar(*Country(FRA), Tag(VAL), &Draw); };
	// VAL owns one province, FRA two: at most one province VAL alone can be taken whole, at two both.
	NDiplomacy::MAX_ANNEX_SIZE = 0;
	const float neither = score();
	NDiplomacy::MAX_ANNEX_SIZE = 2;
	EXPECT_EQ(score(), neither) << "both could be taken whole";
	NDiplomacy::MAX_ANNEX_SIZE = 1;
	EXPECT_GT(score(), neither);
	NDiplomacy::MAX_ANNEX_SIZE = maxSize;
}

// A great power that wants this country as a target threatens it by its strength, less the strength tied up in its
// wars and its weariness, and half as much as a coalition partner.
TEST_F(CAIDiplomacyAgentTest, NeighbourThreatIsAGreatPowersFreeStrength)
{
	Country(GBR)->SetManpower(CFixedPoint(100));
	ASSERT_GT(Country(GBR)->GetMilitaryStrength(), CFixedPoint());
	const auto threat = [] { return CAIDiplomacyAgent::GetNeighbourThreat(*Country(FRA), Tag(GBR)); };
	Remember(GBR, "war_target = { id = \"FRA\" value = 100 }\n");
	EXPECT_EQ(threat(), 0.0f) << "no great power";
	Country(GBR)->Read(*ReaderOver("land_dominance = 3\nnaval_dominance = 3\n", "GBR.txt"));
	const float strength = static_cast<float>(Country(GBR)->GetMilitaryStrength().GetRaw()) / 1000.0f;
	EXPECT_FLOAT_EQ(threat(), strength / 2.0f) << "FRA and GBR share a coalition";
	m_Coalition.RemoveMember(Tag(FRA));
	EXPECT_FLOAT_EQ(threat(), strength);
	Country(FRA)->GetRelation(GBR)->SetLastWar(Today());
	EXPECT_EQ(threat(), 0.0f) << "a truce runs";
}

// A request to a human player waits 30 days, then goes once its value differs enough, and after 62 days always;
// computer-run recipients and other kinds are never held back.
TEST_F(CAIDiplomacyAgentTest, RepeatedRequestsToAPlayerWait)
{
	CCountry& asker = *Country(GBR);
	CAIDiplomacyAgent::RecordDeclinedRequest(asker, Tag(FRA), 1000);
	const int recorded = CAIDiplomacyAgent::GetToday();
	EXPECT_EQ(asker.GetCountryAI().GetRecentRequests(CCountryAI::RECENT_ACCESS)[FRA], std::make_pair(recorded, 1000));
	struct
	{
		int days;
		int value;
		bool blocked;
	} cases[] = {{20, 1000, true}, {30, 5000, true}, {40, 1000, true}, {40, 1020, false}, {62, 1000, false}};
	for (const auto& c : cases)
	{
		State()->SetDate(CDate::FromString("1700.1.10"));
		PassDays(c.days);
		EXPECT_EQ(CAIDiplomacyAgent::IsRequestBlocked(asker, Tag(FRA), c.value, KEYWORD_MILACCESS), c.blocked)
			<< c.days << " " << c.value;
		EXPECT_EQ(CAIDiplomacyAgent::GetDaysSinceRequest(asker, Tag(FRA), KEYWORD_MILACCESS), c.days);
	}
	State()->SetDate(CDate::FromString("1700.1.10"));
	PassDays(20);
	EXPECT_FALSE(CAIDiplomacyAgent::IsRequestBlocked(asker, Tag(VAL), 1000, KEYWORD_MILACCESS)) << "a computer";
	EXPECT_FALSE(CAIDiplomacyAgent::IsRequestBlocked(asker, Tag(FRA), 1000, KEYWORD_GUARANTEEACTION)) << "not kept";
	EXPECT_EQ(CAIDiplomacyAgent::GetDaysSinceRequest(asker, Tag(FRA), KEYWORD_PROMOTE_LEADER), 0);
}

// The draws of a country's computer player come from its own generator and leave the synchronised stream alone; a
// country nobody's computer leads draws 0.
TEST_F(CAIDiplomacyAgentTest, DrawsComeFromTheLeadingControllersGenerator)
{
	EXPECT_EQ(CAIDiplomacyAgent::ControllerDraw(Tag(VAL))(), 0);
	CSession session(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL));
	CNullIdlerServices idler(&session);
	State()->SetIdler(&idler);
	State()->HandOverToAI(Tag(VAL));
	ASSERT_NE(Country(VAL)->GetAIController(), nullptr);
	const uint32_t drawsBefore = GetSynchedRandomDrawCount();
	const CAIDiplomacyAgent::Draw draw = CAIDiplomacyAgent::ControllerDraw(Tag(VAL));
	const int first = draw();
	const int second = draw();
	EXPECT_TRUE(first != 0 || second != 0);
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawsBefore);
	State()->SetIdler(nullptr);
}

namespace
{
// The diplomacy agent of a computer-run VAL, with a static memory so that its passes examine the world.
class CAIDiplomacyPassTest : public CAIDiplomacyAgentTest
{
protected:
	void SetUp() override
	{
		CAIDiplomacyAgentTest::SetUp();
		m_Controller = std::make_unique<CAIController>(Tag(VAL));
		Country(VAL)->SetAIController(m_Controller.get());
		m_Controller->Start();
		Country(VAL)->GetCountryAI().SetStatic(true);
	}
	void TearDown() override
	{
		m_Controller->Shutdown();
		Country(VAL)->SetAIController(nullptr);
		m_Controller.reset();
		CAIDiplomacyAgentTest::TearDown();
	}
	CAIKing& King() { return *m_Controller->GetCountryKing(); }
	CAIDiplomacyAgent& Agent() { return *King().GetDiplomacyAgent(); }
	// The action of the only command the pass sent.
	const CDiplomaticAction& SentAction() const
	{
		if (m_Controller->GetOutboxSize() != 1u)
			throw std::runtime_error("not one command sent");
		return static_cast<const CDiplomaticActionCommand&>(*m_Controller->GetOutbox().front()).GetAction();
	}

	std::unique_ptr<CAIController> m_Controller;
};
}

// Without a whole diplomat the pass only plans the next one, 10 to 24 ticks on, and lists who holds its cores.
TEST_F(CAIDiplomacyPassTest, LessThanAWholeDiplomatSendsNothing)
{
	Country(VAL)->AddEnvoys(0, CFixedPoint::FromRaw(-2100));
	Country(VAL)->GetRelation(OST)->SetMilitaryAccess(true);
	King().AddWarTarget(Tag(OST), 30.0f);
	Agent().Think();
	EXPECT_EQ(m_Controller->GetOutboxSize(), 0u);
	EXPECT_GE(Agent().GetCountdown(), 10);
	EXPECT_LE(Agent().GetCountdown(), 24);
	EXPECT_EQ(Agent().GetCoreHolders(), std::vector<CCountryTag>{Tag(FRA)});
}

// A war target keeps its access no longer: the cancellation goes out with the top score.
TEST_F(CAIDiplomacyPassTest, AWarTargetsAccessIsCancelled)
{
	Country(VAL)->GetRelation(OST)->SetMilitaryAccess(true);
	King().AddWarTarget(Tag(OST), 30.0f);
	Agent().ConsiderDiplomacy(true);
	ASSERT_NE(Agent().GetBestCandidate(), nullptr);
	EXPECT_EQ(Agent().GetBestScore(), 90000.0f);
	EXPECT_FALSE(King().IsWarTarget(OST)) << "a target it no longer wants leaves the list";
	King().AddWarTarget(Tag(OST), 30.0f);
	Agent().Think();
	const CDiplomaticAction& sent = SentAction();
	EXPECT_EQ(sent.GetType(), KEYWORD_MILACCESS);
	EXPECT_FALSE(sent.GetValue());
	EXPECT_EQ(sent.GetRecipient(), Tag(OST));
}

// A target seen again with a score above 100 counts twice towards a declaration; a weaker or new one once.
TEST_F(CAIDiplomacyPassTest, RepeatedStrongWarTargetsCountTwice)
{
	Agent().ConsiderWarTarget(Tag(OST), 150.0f);
	EXPECT_EQ(Agent().GetWarTarget(), Tag(OST));
	Agent().Think();
	EXPECT_EQ(Agent().GetRepeatCount(), 2);
	Agent().ConsiderWarTarget(Tag(OST), 155.0f);
	EXPECT_EQ(Agent().GetWarTargetScore(), 150.0f) << "not above the accumulated 160";
	Agent().ConsiderWarTarget(Tag(OST), 170.0f);
	// A target the country no longer wants leaves the King's list; keep it out of the list to see the count.
	King().RemoveWarTarget(OST);
	Agent().Think();
	EXPECT_EQ(Agent().GetRepeatCount(), 4);
	Agent().ConsiderWarTarget(Tag(OST), 15.0f);
	EXPECT_EQ(Agent().GetWarTargetScore(), 0.0f) << "20 or less is no target";
	EXPECT_TRUE(King().IsWarTarget(OST));
}

// A request a computer-run country sends is remembered on every machine when its command runs; a player's is not.
TEST_F(CAIDiplomacyPassTest, SentRequestsAreRememberedWhenTheirCommandRuns)
{
	for (int actor : {GBR, FRA})
	{
		CMilAccessAction request(Tag(actor), Tag(OST), Today(), true);
		ASSERT_TRUE(request.CanSend()) << actor;
		request.MakeCommand()->Execute();
		const auto& recent = Country(actor)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_ACCESS)[OST];
		EXPECT_EQ(recent == std::make_pair(CAIDiplomacyAgent::GetToday(), 1000), actor == GBR) << actor;
	}
}
