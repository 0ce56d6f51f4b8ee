// The computer's judgement of requests and wars: the chance of each kind of request, the war score, the threat of a
// neighbouring great power, and the memory that keeps it from pressing a human player again too soon.
#include "../../support/ScriptTestWorld.h"
#include "../country/CountryTestSupport.h"

#include "ai/AIDiplomacyAgent.h"
#include "ai/AIController.h"
#include "core/SynchedRandom.h"
#include "ai/CountryAI.h"
#include "diplomacy/Diplomacy.h"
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
