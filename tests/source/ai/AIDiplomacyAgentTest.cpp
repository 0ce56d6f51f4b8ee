// The computer's judgement of requests and wars: the chance of each kind of request, the war score, the threat of a
// neighbouring great power, and the memory that keeps it from pressing a human player again too soon.
#include "../../support/ScriptTestWorld.h"
#include "../country/CountryTestSupport.h"
#include "../../support/RaisedUnits.h"
#include "../rules/RulesTestSupport.h"

#include "ai/AIDiplomacyAgent.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "core/SynchedRandom.h"
#include "ai/CountryAI.h"
#include "diplomacy/AllianceAction.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/GameCommands.h"
#include "gamestate/NullIdlerServices.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "map/Adjacency.h"
#include "military/Army.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <functional>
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

// The requests waiting for an answer are each machine's own inbox (the host answers for the computer): the state
// checksum the machines compare leaves them out, and a save keeps them.
TEST_F(CAIDiplomacyAgentTest, WaitingRequestsStayOutOfTheStateChecksum)
{
	std::vector<int32_t> before;
	State()->BuildChecksumList(before);
	Country(VAL)->AddDiplomaticAction(std::make_unique<CMilAccessAction>(Tag(OST), Tag(VAL), Today(), true));
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1u);
	std::vector<int32_t> after;
	State()->BuildChecksumList(after);
	EXPECT_EQ(after, before);
	CMemoryWriter saved;
	Country(VAL)->Write(saved.Writer());
	EXPECT_NE(saved.Bytes().find("milaccess"), std::string::npos) << saved.Bytes();
	Country(VAL)->ClearDiplomaticActions();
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

// The King's ticks run the agent by themselves: its first pass comes one to three ticks after activation, and each
// pass plans the next one 10 to 24 ticks on.
TEST_F(CAIDiplomacyPassTest, TheKingsTicksRunTheAgent)
{
	const int first = Agent().GetCountdown();
	EXPECT_GE(first, 1);
	EXPECT_LE(first, 3);
	for (int tick = 1; tick < first; ++tick)
		Agent().Tick();
	EXPECT_EQ(Agent().GetCountdown(), 1) << "no pass yet";
	Agent().Tick();
	EXPECT_GE(Agent().GetCountdown(), 10) << "the first pass ran";
	EXPECT_LE(Agent().GetCountdown(), 24);
	EXPECT_EQ(Agent().GetCoreHolders(), std::vector<CCountryTag>{Tag(FRA)});
	const int next = Agent().GetCountdown();
	for (int tick = 0; tick < next; ++tick)
		King().Tick();
	EXPECT_GE(Agent().GetCountdown(), 10) << "the King's tick ran the second pass";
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

namespace
{
// A computer-run VAL (capital 4, and 8) next to OST (5), every one of them a city, fighting one war.
class CAIPeaceTest : public CAIDiplomacyPassTest
{
protected:
	void SetUp() override
	{
		CAIDiplomacyPassTest::SetUp();
		Own(VAL, 8);
		for (int id : {4, 5, 8})
		{
			Province(id)->SetCity(true, false);
			Province(id)->SetBaseTax(CFixedPoint(3), false);
		}
		Province(8)->SetBaseTax(CFixedPoint::FromRaw(500), false);
		Border(VAL, OST, 4, 5);
		Define(NDiplomacy::MAX_ANNEX_SIZE, 10);
		Define(NDiplomacy::MAX_ANNEX_COST, CFixedPoint(50));
		Define(NDiplomacy::PEACE_COST_REDUCTION, CFixedPoint());
		Define(NDiplomacy::PEACE_COST_GOLD_STEP, CFixedPoint(5));
		Define(NDiplomacy::PEACE_COST_CONCEDE_DEFEAT, CFixedPoint(5));
		Define(NDiplomacy::PEACE_COST_IW_BECOME_VASSAL, 60);
		Country(VAL)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(50));
	}
	void TearDown() override
	{
		TearDownWar();
		for (auto restore = m_Restores.rbegin(); restore != m_Restores.rend(); ++restore)
			(*restore)();
		CAIDiplomacyPassTest::TearDown();
	}
	// Everybody leaves the war.
	void TearDownWar()
	{
		if (m_War != nullptr)
		{
			while (!m_War->GetAttackers().empty())
				m_War->RemoveAttacker(m_War->GetAttackers().front());
			while (!m_War->GetDefenders().empty())
				m_War->RemoveDefender(m_War->GetDefenders().front());
		}
		m_War.reset();
	}
	template <class T>
	void Define(T& define, T value)
	{
		m_Restores.push_back([&define, old = define] { define = old; });
		define = value;
	}
	// The war began the given number of months ago.
	CWar& Fight(int attacker, int defender, int monthsAgo = 0)
	{
		const CDate today = Today();
		CDate start = today;
		start.AddMonths(-monthsAgo);
		State()->SetDate(start);
		m_War = std::make_unique<CWar>(Tag(attacker), Tag(defender));
		m_War->AddAttacker(Tag(attacker), true);
		m_War->AddDefender(Tag(defender), true);
		State()->SetDate(today);
		return *m_War;
	}
	void Occupy(int province, int country) { Province(province)->SetController(Tag(country), Today(), false); }
	// VAL's weariness leaves it the war capacity.
	static void SetCapacity(int capacity)
	{
		CCountry& country = *Country(VAL);
		country.GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(50));
		country.AddWarExhaustion(-country.GetWarExhaustion());
		country.AddWarExhaustion(CFixedPoint::FromRaw((100 - capacity) * 1000 / 3 + 1));
		ASSERT_EQ(country.GetWarCapacity(), capacity) << country.GetWarExhaustion().GetRaw();
	}
	// The peace proposal of a fresh agent after up to the number of passes over the enemy; null when none.
	std::unique_ptr<CRequestPeaceAction> Propose(int tries = 1)
	{
		CAIDiplomacyAgent agent(&King());
		for (int pass = 0; pass < tries && agent.GetBestCandidate() == nullptr; ++pass)
			agent.ConsiderPeace(Tag(OST));
		m_Score = agent.GetBestScore();
		m_PeaceValue = agent.GetPeaceValue(Tag(OST));
		const auto* request = dynamic_cast<const CRequestPeaceAction*>(agent.GetBestCandidate());
		return request != nullptr ? std::unique_ptr<CRequestPeaceAction>(static_cast<CRequestPeaceAction*>(request->Clone().release()))
								  : nullptr;
	}
	static void RememberPeaceRequest(int daysAgo, int value = 0)
	{
		(*Country(VAL)->GetCountryAI().GetRecentRequests("requestpeace"))[OST] = {CAIDiplomacyAgent::GetToday() - daysAgo, value};
	}

	std::unique_ptr<CWar> m_War;
	float m_Score = 0.0f;
	int m_PeaceValue = 0;

private:
	std::vector<std::function<void()>> m_Restores;
};
}

// An enemy wholly taken is offered annexation at the top score unless it is wanted as a vassal; a beaten enemy is
// asked again after 4 days, any other after 31.
TEST_F(CAIPeaceTest, AWhollyTakenEnemyIsOfferedAnnexation)
{
	CWar& war = Fight(VAL, OST);
	Occupy(5, VAL);
	ASSERT_EQ(war.GetWarScore(Tag(VAL), Tag(OST)), 100);
	std::unique_ptr<CRequestPeaceAction> annex = Propose();
	ASSERT_NE(annex, nullptr);
	EXPECT_TRUE(annex->GetTerms().IsAnnex());
	EXPECT_TRUE(annex->GetTerms().IsDemand());
	EXPECT_EQ(m_Score, 100000.0f);

	struct
	{
		int daysAgo;
		bool proposed;
	} waits[] = {{3, false}, {4, true}, {30, true}};
	for (const auto& wait : waits)
	{
		RememberPeaceRequest(wait.daysAgo);
		EXPECT_EQ(Propose() != nullptr, wait.proposed) << wait.daysAgo;
	}
	RememberPeaceRequest(1000);

	Country(VAL)->GetCountryAI().AddVassalWish(Tag(OST), 200);
	annex = Propose();
	EXPECT_TRUE(annex == nullptr || !annex->GetTerms().IsAnnex()) << "wanted as a vassal";
	EXPECT_NE(m_Score, 100000.0f);
}

// A losing country offers a computer enemy a white peace or nothing, and a player a surrender, except that a player
// who began the war gets no white peace.
TEST_F(CAIPeaceTest, ALosingCountryOffersWhitePeaceOrSurrender)
{
	struct
	{
		int attacker;
		bool human;
		int capacity;
		const char* expected;
	} cases[] = {
		{OST, false, 30, "white"},
		{OST, false, 0, "none"},
		{OST, true, 30, "none"},
		{OST, true, 0, "surrender"},
		{VAL, true, 30, "white"},
	};
	for (const auto& c : cases)
	{
		State()->SetController(Tag(OST), OST, c.human ? CGameState::CONTROLLER_REMOTE_PLAYER : CGameState::CONTROLLER_AI);
		Fight(c.attacker, c.attacker == OST ? VAL : OST);
		Occupy(8, OST);
		const int score = m_War->GetWarScore(Tag(VAL), Tag(OST));
		ASSERT_LT(score, -9);
		ASSERT_GT(score, -50);
		SetCapacity(c.capacity);
		std::unique_ptr<CRequestPeaceAction> request = Propose(60);
		const std::string got = request == nullptr ? "none"
			: request->GetTerms().IsWhitePeace(false) ? "white"
													   : "surrender";
		EXPECT_EQ(got, c.expected) << c.attacker << " " << c.human << " " << c.capacity;
		if (got == "surrender")
		{
			EXPECT_FALSE(request->GetTerms().IsDemand());
			EXPECT_TRUE(request->GetTerms().HasProvince(8)) << "the province OST holds";
			EXPECT_EQ(m_PeaceValue, -request->GetTerms().GetTotalCost(false));
		}
		Occupy(8, VAL);
		TearDownWar();
	}
}

// An even war is not ended before round(max(6, 0.24 x capacity)) months; after that an eager country asks for a
// white peace, and the request is remembered when its command runs.
TEST_F(CAIPeaceTest, AnEvenWarWaitsItsMonths)
{
	SetCapacity(0);
	Fight(VAL, OST, 5);
	ASSERT_EQ(m_War->GetWarScore(Tag(VAL), Tag(OST)), 0);
	EXPECT_EQ(Propose(60), nullptr) << "5 months";
	TearDownWar();
	Fight(VAL, OST, 6);
	std::unique_ptr<CRequestPeaceAction> request = Propose(60);
	ASSERT_NE(request, nullptr);
	EXPECT_TRUE(request->GetTerms().IsWhitePeace(false));
	EXPECT_EQ(m_Score, 51.0f) << "OST's one province + 50";

	request->MakeCommand()->Execute();
	const auto& recent = Country(VAL)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_PEACE)[OST];
	EXPECT_EQ(recent, std::make_pair(CAIDiplomacyAgent::GetToday(), 0));
	EXPECT_EQ(Propose(60), nullptr) << "asked today";
}

// Another machine runs the proposal as the wire brings it, without the sides the proposing host worked out: it
// records the same value, so that the machines' memories stay equal.
TEST_F(CAIPeaceTest, AProposalReadFromTheWireIsRecordedAlike)
{
	SetCapacity(0);
	Fight(VAL, OST, 6);
	std::unique_ptr<CRequestPeaceAction> request = Propose(60);
	ASSERT_NE(request, nullptr);
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	const std::unique_ptr<CCommand> sent = request->MakeCommand();
	const std::unique_ptr<CCommand> received(ReadCommandBinary(WriteCommandBinary(*sent), "packet"));
	ASSERT_NE(received, nullptr);
	received->Execute();
	const auto& recent = Country(VAL)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_PEACE)[OST];
	EXPECT_EQ(recent, std::make_pair(CAIDiplomacyAgent::GetToday(), 0)) << "a white peace costs nothing";
	CommandRegistryDeleteAll();
}

// A demand that would cost more than the whole score gives up its gold; a computer enemy is sent a demand only when
// it would accept it.
TEST_F(CAIPeaceTest, DemandsDropGoldAboveTheScoreAndGoOnlyWhereTheyAreTaken)
{
	// The overlord has beaten its rebellious vassal: vassalage back, and gold while the score lasts.
	MakeVassal(VAL, OST);
	CWar& war = Fight(OST, VAL);
	ASSERT_TRUE(war.IsIndependenceWar());
	Occupy(5, VAL);
	ASSERT_EQ(war.GetWarScore(Tag(VAL), Tag(OST)), 100);
	Country(OST)->SetTreasury(CFixedPoint(1000));
	for (bool human : {true, false})
	{
		State()->SetController(Tag(OST), OST, human ? CGameState::CONTROLLER_REMOTE_PLAYER : CGameState::CONTROLLER_AI);
		CAIDiplomacyAgent agent(&King());
		agent.DemandPeace(Tag(OST), true);
		const auto* demand = dynamic_cast<const CRequestPeaceAction*>(agent.GetBestCandidate());
		ASSERT_NE(demand, nullptr) << human;
		const int value = agent.GetPeaceValue(Tag(OST));
		EXPECT_TRUE(demand->GetTerms().IsVassal()) << "the overlord wants its vassal back";
		EXPECT_EQ(demand->GetTerms().GetTreasury(), 0) << "gold dropped";
		EXPECT_EQ(demand->GetTerms().GetTotalCost(false), value);
		EXPECT_LE(value, 100);
		EXPECT_EQ(agent.GetBestScore(), 10.0f * static_cast<float>(value + 50));
		EXPECT_GT(demand->GetAcceptance(), 70) << "the computer takes it";
	}
	Occupy(5, OST);
	TearDownWar();

	// Slightly behind, VAL still asks OST to concede: a player is asked, the computer would refuse.
	Province(4)->SetBaseTax(CFixedPoint(6), false);
	Fight(VAL, OST);
	Occupy(8, OST);
	const int score = m_War->GetWarScore(Tag(VAL), Tag(OST));
	ASSERT_LT(score, -5);
	ASSERT_GE(score, -9);
	for (bool human : {true, false})
	{
		State()->SetController(Tag(OST), OST, human ? CGameState::CONTROLLER_REMOTE_PLAYER : CGameState::CONTROLLER_AI);
		CAIDiplomacyAgent agent(&King());
		agent.DemandPeace(Tag(OST), true);
		const auto* demand = dynamic_cast<const CRequestPeaceAction*>(agent.GetBestCandidate());
		EXPECT_EQ(demand != nullptr, human);
		if (demand != nullptr)
		{
			EXPECT_TRUE(demand->GetTerms().IsConcede());
			EXPECT_LE(demand->GetAcceptance(), 70);
		}
	}
	Occupy(8, VAL);
}

// A province of less than one whole tax is ceded as if it had one, and a province at the capital's own place is one
// step away.
TEST_F(CAIPeaceTest, SmallProvincesAndTheCapitalItselfHaveTheirWorth)
{
	Fight(OST, VAL);
	Occupy(8, OST);
	CAIDiplomacyAgent agent(&King());
	CPeaceOffer offer;
	EXPECT_GT(agent.AddProvinceToCede(Tag(OST), offer), CFixedPoint());
	EXPECT_EQ(offer.GetProvinces(), std::vector<int>{8});
	EXPECT_EQ(agent.AddProvinceToCede(Tag(OST), offer), CFixedPoint()) << "nothing more OST holds";

	// Tax 3 counts twice for the culture group and three times for the culture, both VAL's own.
	const float manpower = static_cast<float>(Province(4)->GetManpower().GetRaw()) / 1000.0f;
	EXPECT_FLOAT_EQ(agent.ScoreProvinceForDemand(*Province(4)), 15.0f + manpower + 100.0f);
}

// The pass sends its best candidate only above 50.
TEST_F(CAIDiplomacyPassTest, ABestScoreOfFiftyIsNotSent)
{
	for (float score : {50.0f, 50.01f})
	{
		Agent().OfferCandidate(std::make_unique<CMilAccessAction>(Tag(VAL), Tag(OST), Today(), true), score);
		Agent().SendBestCandidate();
		EXPECT_EQ(Agent().GetBestCandidate(), nullptr);
	}
	EXPECT_EQ(m_Controller->GetOutboxSize(), 1u) << "only the one above 50";
}

// An insult goes only to a country the agent's country likes (above 90) and wants a war with (above 50).
TEST_F(CAIDiplomacyPassTest, AnInsultGoesToALikedCountryItWantsWarWith)
{
	Border(VAL, OST, 4, 5);
	Country(VAL)->SetManpower(CFixedPoint(1000));
	struct
	{
		int relation;
		int wish;
		bool insulted;
	} cases[] = {{91, 1000, true}, {90, 1000, false}, {150, 0, false}};
	for (const auto& c : cases)
	{
		Country(VAL)->GetRelation(OST)->SetValue(CFixedPoint(c.relation));
		Country(VAL)->GetCountryAI().Clear();
		Country(VAL)->GetCountryAI().InitRecentRequests(CountryDatabase::GetInstance()->GetCount());
		if (c.wish > 0)
			Remember(VAL, "war_target = { id = \"OST\" value = " + std::to_string(c.wish) + " }\n");
		CAIDiplomacyAgent agent(&King());
		agent.ConsiderDiplomacy(true);
		const bool insulted = agent.GetBestCandidate() != nullptr &&
			agent.GetBestCandidate()->GetType() == KEYWORD_INSULTACTION && agent.GetBestScore() == 8000.0f;
		EXPECT_EQ(insulted, c.insulted) << c.relation << " " << c.wish;
	}
}

// A vassal pays war subsidies to its overlord only; a hard-pressed country at war is helped with a fifth of the
// monthly balance for 12 months.
TEST_F(CAIDiplomacyPassTest, AVassalSubsidisesOnlyItsOverlord)
{
	Own(FRA, 3);
	Own(OST, 8);
	Border(OST, FRA, 5, 2);
	auto war = StartWar(FRA, OST);
	for (int country : {FRA, OST})
		Country(country)->UpdateWarState();
	Country(VAL)->GetLedger().AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(100));
	Country(VAL)->GetLedger().MonthlyUpdate();
	Country(VAL)->Read(*ReaderOver("estimated_monthly_income = 100\n", "VAL.txt"));
	Country(VAL)->GetCountryAI().AddBefriend(Tag(OST), 300);
	Country(VAL)->GetCountryAI().AddAntagonize(Tag(FRA), 100);
	for (int overlord : {GBR, OST})
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(VAL), Today());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
		ASSERT_EQ(Country(VAL)->GetOverlordTag(), Tag(overlord));
		CAIDiplomacyAgent agent(&King());
		agent.ConsiderDiplomacy(true);
		const CDiplomaticAction* best = agent.GetBestCandidate();
		const bool subsidised = best != nullptr && best->GetType() == KEYWORD_WARSUBSIDY && best->GetRecipient() == Tag(OST);
		EXPECT_EQ(subsidised, overlord == OST) << overlord;
		State()->GetDiplomacy().EndAgreement(agreement);
	}
	war->RemoveAttacker(Tag(FRA));
	war->RemoveDefender(Tag(OST));
}

// A pass that declares war sends nothing else, not even the cancellation of its access in the target at 90000.
TEST_F(CAIDiplomacyPassTest, APassThatDeclaresWarSendsNothingElse)
{
	Border(VAL, OST, 4, 5);
	RaiseUnit<CArmy>(*Country(VAL), *Province(4), {"line", "line", "line"}, "Army");
	Remember(VAL, "war_target = { id = \"OST\" value = 1000 }\nconsolidate = no\n");
	Country(VAL)->GetRelation(OST)->SetMilitaryAccess(true);
	King().AddWarTarget(Tag(OST), 200.0f);
	bool declared = false;
	for (int pass = 0; pass < 40 && !declared; ++pass)
	{
		const std::size_t before = m_Controller->GetOutboxSize();
		Agent().Think();
		ASSERT_EQ(m_Controller->GetOutboxSize(), before + 1) << "one request a pass";
		const auto& sent = static_cast<const CDiplomaticActionCommand&>(*m_Controller->GetOutbox().back()).GetAction();
		declared = sent.GetType() == KEYWORD_DECLAREWAR;
		if (!declared)
		{
			EXPECT_EQ(sent.GetType(), KEYWORD_MILACCESS) << "the cancellation while no war is declared";
		}
	}
	EXPECT_TRUE(declared);
	CAIDiplomacyAgent probe(&King());
	probe.ConsiderDiplomacy(true);
	EXPECT_EQ(probe.GetBestScore(), 90000.0f) << "the cancellation the declaring pass held back";
	CBrigadeDatabase::DestroyInstance();
}

// A coalition's leader dismisses a member it dislikes; a member that dislikes its leader leaves, unless it fears a
// member too much.
TEST_F(CAIDiplomacyPassTest, CoalitionLeadersDismissAndMembersLeave)
{
	State()->SetLandDominantTag(Tag(FRA));
	struct
	{
		int leader;
		int relation;
		int threat;
		bool leaves;
	} cases[] = {{VAL, -50, 0, true}, {VAL, 50, 0, false}, {OST, -150, 0, true}, {OST, 100, 0, false},
		{OST, -150, 200, false}};
	for (const auto& c : cases)
	{
		const int other = c.leader == VAL ? OST : VAL;
		CCoalition ours(Tag(FRA), Tag(c.leader));
		ours.AddMember(Tag(other));
		ASSERT_EQ(Country(VAL)->GetCoalition(), &ours);
		const int partner = c.leader == VAL ? OST : c.leader;
		Country(VAL)->GetRelation(partner)->SetValue(CFixedPoint(c.relation));
		Country(VAL)->GetCountryAI().Clear();
		Country(VAL)->GetCountryAI().InitRecentRequests(CountryDatabase::GetInstance()->GetCount());
		Country(VAL)->GetCountryAI().SetStatic(true);
		Country(VAL)->GetCountryAI().AddThreat(Tag(partner), c.threat);
		CAIDiplomacyAgent agent(&King());
		agent.ConsiderDiplomacy(true);
		const CDiplomaticAction* best = agent.GetBestCandidate();
		const bool leaves = best != nullptr && best->GetType() == KEYWORD_ALLIANCEACTION && !best->GetValue() &&
			best->GetRecipient() == Tag(partner);
		EXPECT_EQ(leaves, c.leaves) << c.leader << " " << c.relation << " " << c.threat;
		if (leaves && c.leader == VAL)
		{
			EXPECT_EQ(agent.GetBestScore(), 500.0f);
		}
		else if (leaves)
		{
			EXPECT_EQ(agent.GetBestScore(), 124.0f) << "(-1 + 150 + 100) / 2 without deficit";
		}
		Country(VAL)->GetRelation(partner)->SetValue(CFixedPoint());
	}
}

// A coalition's leader sets its target against a candidate that would hardly join; a member wins its leader's
// candidate over with its own relation. A mission that runs already is not sent again.
TEST_F(CAIDiplomacyPassTest, PersuasionMissionsPrepareCoalitionCandidates)
{
	m_Coalition.Unregister();
	State()->SetLandDominantTag(Tag(OST));
	Border(FRA, VAL, 2, 4);
	for (int country : {FRA, GBR})
		Country(country)->SetManpower(CFixedPoint(1000));
	for (int country : {VAL, GBR})
		Country(country)->Read(*ReaderOver("estimated_monthly_income = 100\n", "income.txt"));
	struct
	{
		int leader;
		int kind;
	} cases[] = {{VAL, KEYWORD_DECREASE_RELATION_ACTION}, {GBR, KEYWORD_INCREASE_RELATION_ACTION}};
	for (const auto& c : cases)
	{
		CCoalition ours(Tag(OST), Tag(c.leader));
		ours.AddMember(Tag(VAL));
		// A member that likes its leader stays.
		Country(VAL)->GetRelation(GBR)->SetValue(CFixedPoint(150));
		CCountryTag persuaded;
		{
			CAIDiplomacyAgent agent(&King());
			agent.ConsiderDiplomacy(true);
			const CDiplomaticAction* best = agent.GetBestCandidate();
			ASSERT_NE(best, nullptr) << c.leader;
			EXPECT_EQ(best->GetType(), c.kind) << c.leader;
			persuaded = best->GetRecipient();
		}
		CDate later = Today();
		later.AddMonths(6);
		if (c.kind == KEYWORD_DECREASE_RELATION_ACTION)
			Country(OST)->GetRelation(persuaded.GetIndex())->ExtendDecreaseRelation(later);
		else
			Country(VAL)->GetRelation(persuaded.GetIndex())->ExtendIncreaseRelation(later);
		CAIDiplomacyAgent agent(&King());
		agent.ConsiderDiplomacy(true);
		const CDiplomaticAction* best = agent.GetBestCandidate();
		EXPECT_TRUE(best == nullptr || best->GetType() != c.kind || !(best->GetRecipient() == persuaded)) << c.leader;
	}
	m_Coalition.Register();
}

// At war an overlord asks the vassal the King names for its strongest army of more than one regiment; the wish is
// spent either way.
TEST_F(CAIDiplomacyPassTest, AnOverlordAsksItsVassalForAnArmy)
{
	MakeVassal(VAL, OST);
	RaiseUnit<CArmy>(*Country(OST), *Province(5), {"line"}, "Lone");
	for (bool asked : {false, true})
	{
		if (asked)
			RaiseUnit<CArmy>(*Country(OST), *Province(5), {"line", "line", "line"}, "Host");
		King().SetCountryTag(Tag(OST));
		CAIDiplomacyAgent agent(&King());
		agent.ConsiderWartimeActions();
		const CDiplomaticAction* best = agent.GetBestCandidate();
		EXPECT_EQ(best != nullptr && best->GetType() == KEYWORD_REQUEST_EXPEDITIONARY_FORCE, asked);
		if (asked)
		{
			EXPECT_GE(agent.GetBestScore(), 30.0f) << "3000 for three regiments, and their strength";
			EXPECT_LE(agent.GetBestScore(), 100.0f);
		}
		EXPECT_FALSE(King().GetSupportCountry() == Tag(OST)) << "the wish is spent";
	}
	CBrigadeDatabase::DestroyInstance();
}

// At war the pass proposes peace through the peace request's command, and the request is remembered with the value
// of its terms when the command runs.
TEST_F(CAIPeaceTest, APassAtWarSendsItsPeaceProposal)
{
	Fight(VAL, OST);
	Country(VAL)->SetAtWar(true);
	Occupy(5, VAL);
	Agent().Think();
	const CDiplomaticAction& sent = SentAction();
	ASSERT_EQ(sent.GetType(), KEYWORD_REQUESTPEACE);
	const auto& request = static_cast<const CRequestPeaceAction&>(sent);
	EXPECT_TRUE(request.GetTerms().IsAnnex());
	static_cast<CDiplomaticActionCommand&>(*m_Controller->GetOutbox().front()).Execute();
	const auto& recent = Country(VAL)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_PEACE)[OST];
	EXPECT_EQ(recent, std::make_pair(CAIDiplomacyAgent::GetToday(), request.GetTerms().GetTotalCost(false)));
	Country(VAL)->SetAtWar(false);
}

// A winning country demands the provinces it wants most that it holds or has cores on, within its budget.
TEST_F(CAIPeaceTest, DemandsTakeTheMostWantedProvinceTheScoreBuys)
{
	Border(FRA, VAL, 2, 4);
	for (int id : {1, 2})
		Province(id)->SetCity(true, false);
	CWar& war = Fight(VAL, FRA);
	Occupy(2, VAL);
	const int score = war.GetWarScore(Tag(VAL), Tag(FRA));
	ASSERT_GT(score, 0);
	Country(VAL)->GetCountryAI().AddConquerWish(1, 10);
	Country(VAL)->GetCountryAI().AddConquerWish(2, 50);
	CAIDiplomacyAgent agent(&King());
	agent.DemandPeace(Tag(FRA), true);
	const auto* demand = dynamic_cast<const CRequestPeaceAction*>(agent.GetBestCandidate());
	ASSERT_NE(demand, nullptr) << score;
	EXPECT_TRUE(demand->GetTerms().IsDemand());
	EXPECT_TRUE(demand->GetTerms().HasProvince(2)) << "held, a core and most wanted";
	EXPECT_FALSE(demand->GetTerms().HasProvince(1)) << "FRA's capital, neither held nor a core";
	EXPECT_EQ(agent.GetPeaceValue(Tag(FRA)), demand->GetTerms().GetTotalCost(false));
	EXPECT_LE(agent.GetPeaceValue(Tag(FRA)), 100);
	Occupy(2, FRA);
}

// The computer's demand holds the land its enemy owns when it is made; a province that changes hands before the
// answer is not ceded, and the winner gains no prestige for it.
TEST_F(CAIPeaceTest, LandThatChangesHandsBeforeTheAnswerLeavesTheComputersDemand)
{
	Define(NDiplomacy::PEACE_DEMAND_PROVINCES_PRESTIGE, CFixedPoint(1));
	Border(FRA, VAL, 2, 4);
	for (int id : {1, 2})
		Province(id)->SetCity(true, false);
	Fight(VAL, FRA);
	Occupy(2, VAL);
	Country(VAL)->GetCountryAI().AddConquerWish(2, 50);
	CAIDiplomacyAgent agent(&King());
	agent.DemandPeace(Tag(FRA), true);
	const auto* demand = dynamic_cast<const CRequestPeaceAction*>(agent.GetBestCandidate());
	ASSERT_NE(demand, nullptr);
	ASSERT_TRUE(demand->GetTerms().HasProvince(2));

	// FRA gives Lowfield to OST in another treaty before it answers.
	Province(2)->ChangeOwner(Tag(OST), Today(), false);
	CPeaceOffer rest(demand->GetTerms());
	rest.RemoveProvince(2);
	const CFixedPoint expected = Country(VAL)->GetPrestige() + rest.GetPrestigeChange(Tag(VAL), Tag(FRA));
	std::unique_ptr<CDiplomaticAction> answer = demand->Clone();
	answer->SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	answer->Execute();
	EXPECT_EQ(Province(2)->GetOwner(), Tag(OST));
	EXPECT_EQ(Country(VAL)->GetPrestige(), expected);
	EXPECT_FALSE(static_cast<const CRequestPeaceAction&>(*answer).GetTerms().HasProvince(2));
}
