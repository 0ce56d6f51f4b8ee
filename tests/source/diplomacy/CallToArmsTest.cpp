// Calls to arms: what a declaration calls, the wars a call lists, accepting and declining, joining a partner's war,
// and making a vassal.
#include "DiplomacyTestWorld.h"

#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/JoinWarAction.h"
#include "diplomacy/War.h"
#include "gamestate/WarHistory.h"
#include "script/Keywords.h"

namespace
{
// Checks who is called into a war, what accepting or declining a call does, and which wars a call
// can name. A test sets bonds (vassal, guarantee, coalition) in the world it inherits and then
// usually starts a war through Declare, which runs the declaration's effect at once and leaves
// calls waiting with countries. AnswerPendingCall finds such a call and answers it, after which
// the test reads the war's sides, relations, prestige and news. The order matters: a bond has to
// stand before the declaration to shape its sides and its calls.
class CCallToArmsTest : public CDiplomacyTestWorld
{
protected:
	static CWar* Declare(int attacker, int defender)
	{
		// Executed directly, with no check of the rules here. The war outlives this local
		// declaration, so callers can go on using the returned pointer.
		CDeclareWarAction declaration(Tag(attacker), Tag(defender), State()->GetDate());
		declaration.Execute();
		return declaration.GetWar();
	}
	// The call the country holds, answered.
	void AnswerPendingCall(int country, int answer)
	{
		// Only the first call found is answered, and the return leaves the loop at once, so it
		// does not step on through a list that the answer may have changed. Holding no call fails
		// the test instead of passing silently.
		for (const auto& action : Country(country)->GetDiplomaticActions())
		{
			if (action->GetType() == KEYWORD_CALLACTION)
			{
				Answer(*action, answer);
				return;
			}
		}
		ADD_FAILURE() << "no call with " << country;
	}
	void Decline(const char* bond);
	// The country's list of actions towards the other holds one of that kind.
	static bool Offers(int country, int other, int type)
	{
		std::vector<std::unique_ptr<CDiplomaticAction>> list;
		Country(country)->BuildOfferedActions(Tag(other), list);
		for (const auto& action : list)
		{
			if (action->GetType() == type)
				return true;
		}
		return false;
	}
};
}

TEST_F(CCallToArmsTest, DeclarationCallsEachGuarantorOverlordAndCoalitionPartnerOnce)
{
	// The overlord comes first: OST is FRA's vassal and NAR is VAL's. Both enter the war beside
	// their overlords without a call.
	MakeVassalBond(FRA, OST);
	MakeVassalBond(VAL, NAR);
	Guarantee(FRA, VAL);
	Guarantee(GBR, VAL);
	// NAR is guarantor, vassal and coalition member at once, yet must stand among the defenders
	// once and get no call.
	Guarantee(NAR, VAL);
	// Target first, leader second: VAL leads against FRA. GBR, added next, then has two reasons to
	// be called, its guarantee and its membership.
	ASSERT_NE(CCoalition::CreateCoalition(Tag(FRA), Tag(VAL)), nullptr);
	State()->GetCoalitions().back()->AddMember(Tag(GBR));
	EXPECT_EQ(State()->GetCoalitions().back()->GetMembers(), (std::vector<CCountryTag>{Tag(VAL), Tag(NAR), Tag(GBR)}))
		<< "the vassal stands after its overlord";

	const CWar* war = Declare(FRA, VAL);
	EXPECT_EQ(war->GetAttackers(), (std::vector<CCountryTag>{Tag(FRA), Tag(OST)}));
	EXPECT_EQ(war->GetDefenders(), (std::vector<CCountryTag>{Tag(VAL), Tag(NAR)}));
	EXPECT_EQ(RelationOf(FRA, VAL)->GetGuaranteeAgreement(), nullptr) << "the guarantee between the two ends first";
	EXPECT_EQ(CountPending(GBR, KEYWORD_CALLACTION), 1) << "guarantor and coalition partner: one call";
	EXPECT_TRUE(war->WasCalled(Tag(GBR)));
	for (int country : {FRA, OST, VAL, NAR})
		EXPECT_FALSE(war->WasCalled(Tag(country))) << country << ": fighting already, or a vassal";
}

TEST_F(CCallToArmsTest, GuarantorAtWarWithTheDefenderIsNotCalled)
{
	// The feud is built by hand, so no declaration sends calls for it. OST is then both enemy and
	// guarantor of VAL, and the feud must outweigh the guarantee. GBR has the same guarantee
	// without a feud and shows that the guarantee alone does call.
	CWar* feud = State()->AddWar(std::make_unique<CWar>(Tag(OST), Tag(VAL)));
	feud->AddParticipant(Tag(OST), true, false, false);
	feud->AddParticipant(Tag(VAL), false, false, false);
	Guarantee(OST, VAL);
	Guarantee(GBR, VAL);
	const CWar* war = Declare(FRA, VAL);
	EXPECT_FALSE(war->WasCalled(Tag(OST)));
	EXPECT_EQ(CountPending(OST, KEYWORD_CALLACTION), 0);
	EXPECT_EQ(CountPending(GBR, KEYWORD_CALLACTION), 1);
}

TEST_F(CCallToArmsTest, VassalCallsItsOverlordWhoLeadsAndCallsItsCoalition)
{
	// VAL is the overlord of the attacked OST and also leads a coalition against the attacker,
	// with NAR in it. VAL's call comes from the declaration; NAR's is looked for once VAL has
	// accepted.
	MakeVassalBond(VAL, OST);
	ASSERT_NE(CCoalition::CreateCoalition(Tag(GBR), Tag(VAL)), nullptr);
	State()->GetCoalitions().back()->AddMember(Tag(NAR));
	CWar* war = Declare(GBR, OST);
	ASSERT_EQ(CountPending(VAL, KEYWORD_CALLACTION), 1);
	// The cast is unchecked: it relies on the call being the first action that VAL holds.
	const CCallAction& call = static_cast<const CCallAction&>(*Country(VAL)->GetDiplomaticActions().front());
	EXPECT_TRUE(call.IsAutoAccepted());
	EXPECT_EQ(call.GetAcceptance(), 100);

	AnswerPendingCall(VAL, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(war->GetDefenders().front(), Tag(VAL)) << "the overlord leads even without replace";
	EXPECT_TRUE(Country(VAL)->IsAtWarWith(Tag(GBR)));
	EXPECT_EQ(CountPending(NAR, KEYWORD_CALLACTION), 1) << "the overlord's coalition is called against the enemy";
	// FRA, the local player, is no party to this call, so the OTHER form of the news is expected,
	// not the WE form.
	EXPECT_EQ(m_Idler.news.back(), "OTHERMILALLHONOUR");
}

TEST_F(CCallToArmsTest, AcceptedCallWithReplaceHandsTheLeadToAStrongerLargerCallee)
{
	Country(FRA)->SetManpower(CFixedPoint(10));
	// FRA guarantees both sides of the coming war, so accepting the call for GBR has to end its
	// guarantee of VAL.
	Guarantee(FRA, GBR);
	Guarantee(FRA, VAL);
	CWar* war = Declare(VAL, GBR);
	// Read after the declaration and before the answer, so that the difference below comes from
	// the answer alone.
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	ASSERT_EQ(CountPending(FRA, KEYWORD_CALLACTION), 1) << "the local player holds its call";

	AnswerPendingCall(FRA, CDiplomaticAction::ANSWER_ACCEPTED);
	// The first place in the list is the lead: GBR was attacked as the leader and now stands
	// second.
	EXPECT_EQ(war->GetDefenders(), (std::vector<CCountryTag>{Tag(FRA), Tag(GBR)}));
	EXPECT_EQ(RelationOf(FRA, VAL)->GetGuaranteeAgreement(), nullptr) << "no guarantee of an enemy";
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige + NDiplomacy::CALL_TO_ARMS_HONOR_GUARANTEE_PRESTIGE_GAIN);
	// GBR, the country helped, ends with a trust of 5 in FRA, while OST, which has no part in the
	// war, ends with 1.
	EXPECT_EQ(RelationOf(GBR, FRA)->GetTrust(), 5);
	EXPECT_EQ(RelationOf(OST, FRA)->GetTrust(), 1);
	EXPECT_EQ(m_Idler.news.back(), "WEMILALLHONOUR") << "GBR's guarantor call reached the local player";
	EXPECT_EQ(m_Idler.parameters.back().GetValue("TARGETLIST"), "Valdoria");
	EXPECT_FALSE(war->WasCalled(Tag(FRA)));
}

// GBR, called by VAL against FRA, declines: as VAL's guarantor, its overlord or its coalition partner.
void CCallToArmsTest::Decline(const char* bond)
{
	// Three tests share this body, so a failure has to name the bond it ran with.
	SCOPED_TRACE(bond);
	// As a std::string the comparisons below compare text; between two char pointers they would
	// compare addresses.
	const std::string kind = bond;
	// GBR has to be the local player by the time it answers, since the partner case expects the WE
	// form of the news.
	State()->SetPlayerTag(Tag(GBR));
	if (kind == "guarantor")
		Guarantee(GBR, VAL);
	if (kind == "overlord")
		MakeVassalBond(GBR, VAL);
	if (kind == "partner")
		CCoalition::CreateCoalition(Tag(FRA), Tag(VAL))->AddMember(Tag(GBR));
	// The bond must stand by now, because the declaration sends the call that is declined below.
	Declare(FRA, VAL);
	const CFixedPoint prestige = Country(GBR)->GetPrestige();
	const std::size_t news = m_Idler.news.size();
	AnswerPendingCall(GBR, CDiplomaticAction::ANSWER_DECLINED);
	// The mirror of an honoured call: 5 points of distrust from the country let down and 1 from
	// the uninvolved OST.
	EXPECT_EQ(RelationOf(VAL, GBR)->GetDistrust(), 5);
	EXPECT_EQ(RelationOf(OST, GBR)->GetDistrust(), 1);
	EXPECT_EQ(RelationOf(FRA, VAL)->GetValue(), CFixedPoint(-100 + 10)) << "the enemy likes the refusal";
	EXPECT_FALSE(Country(GBR)->IsAtWarWith(Tag(FRA)));
	// Holds for all three bonds: the partner has been taken out, and the guarantor and the
	// overlord were in no coalition.
	EXPECT_EQ(Country(GBR)->GetCoalition(), nullptr);
	if (kind == "guarantor")
	{
		EXPECT_EQ(Country(GBR)->GetPrestige(), prestige - NDiplomacy::CALL_TO_ARMS_DISHONOR_GUARANTEE_PRESTIGE_COST);
	}
	if (kind == "overlord")
	{
		EXPECT_FALSE(Country(VAL)->GetOverlordTag().IsValid()) << "the vassal is free";
		// The overlord pays this cost on top of the -50 that the relation shows for the other two
		// bonds.
		EXPECT_EQ(RelationOf(GBR, VAL)->GetValue(), CFixedPoint(-50) - NDiplomacy::CALL_TO_ARMS_DECLINE_FROM_VASSAL_RELATION_COST);
	}
	else
		EXPECT_EQ(RelationOf(GBR, VAL)->GetValue(), CFixedPoint(-50));
	if (kind == "partner")
		EXPECT_EQ(m_Idler.news.back(), "WEMILALLDISHONOUR");
	else
		EXPECT_EQ(m_Idler.news.size(), news) << "no news outside a coalition";
}

TEST_F(CCallToArmsTest, GuarantorsDeclineCostsPrestigeAndTrust)
{
	Decline("guarantor");
}

TEST_F(CCallToArmsTest, OverlordsDeclineFreesTheVassal)
{
	Decline("overlord");
}

TEST_F(CCallToArmsTest, PartnersDeclineTakesItOutOfTheCoalitionWithNews)
{
	Decline("partner");
}

TEST_F(CCallToArmsTest, CallWithoutEnemyListsNoWar)
{
	Declare(FRA, GBR);
	EXPECT_TRUE(GetCallableWars(Tag(FRA), Tag(VAL), CCountryTag()).empty()) << "no coalition, no vassal";
	EXPECT_FALSE(CCallAction(Tag(FRA), Tag(VAL), CCountryTag(), State()->GetDate()).CheckRules());
	// Naming GBR is enough to list the war but not to allow the call, for which the rules also
	// want a bond between the two countries.
	EXPECT_EQ(GetCallableWars(Tag(FRA), Tag(VAL), Tag(GBR)), std::vector<CCountryTag>{Tag(GBR)});
	EXPECT_FALSE(CCallAction(Tag(FRA), Tag(VAL), Tag(GBR), State()->GetDate()).CheckRules()) << "neither guarantor nor partner";
	// VAL becomes a partner after the war has begun, and the call that names no enemy now finds
	// GBR by itself.
	CCoalition::CreateCoalition(Tag(GBR), Tag(FRA))->AddMember(Tag(VAL));
	EXPECT_EQ(GetCallableWars(Tag(FRA), Tag(VAL), CCountryTag()), std::vector<CCountryTag>{Tag(GBR)}) << "the coalition's target";
	EXPECT_TRUE(CCallAction(Tag(FRA), Tag(VAL), CCountryTag(), State()->GetDate()).CheckRules());
}

TEST_F(CCallToArmsTest, OverlordCallListsEachWarOnceByTheOtherLeader)
{
	Declare(FRA, GBR);
	// FRA attacks in the first war and defends in the second, so the list has to look at both
	// sides.
	CWar* second = Declare(VAL, FRA);
	// A second enemy in the same war must not add an entry: the list names VAL, who leads, and not
	// NAR.
	second->AddAttacker(Tag(NAR));
	// Bonded only after both declarations, so OST is in neither war yet and both can be listed.
	MakeVassalBond(FRA, OST);
	EXPECT_EQ(GetCallableWars(Tag(FRA), Tag(OST), CCountryTag()), (std::vector<CCountryTag>{Tag(GBR), Tag(VAL)}));
	second->AddDefender(Tag(OST));
	EXPECT_EQ(GetCallableWars(Tag(FRA), Tag(OST), CCountryTag()), std::vector<CCountryTag>{Tag(GBR)})
		<< "a war the vassal fights already";
}

TEST_F(CCallToArmsTest, MakeVassalTakesTheVassalFromItsWarIntoItsOverlords)
{
	Declare(FRA, GBR);
	// VAL fights a war of its own, apart from FRA's, and gets NAR's guarantee. Becoming a vassal
	// has to clear both.
	CWar* third = Declare(VAL, OST);
	Guarantee(NAR, VAL);
	const int historyBefore = third->GetHistory().GetChildren().GetCount();
	// Overlord first, vassal second. This one call takes VAL out of its war, brings its relation
	// with the former enemy OST to zero and raises the one with FRA to the maximum.
	MakeVassal(Tag(FRA), Tag(VAL));
	EXPECT_EQ(Country(VAL)->GetOverlordTag(), Tag(FRA));
	EXPECT_FALSE(Country(VAL)->IsAtWarWith(Tag(OST)));
	EXPECT_EQ(third->GetHistory().GetChildren().GetCount(), historyBefore + 1) << "the leave is recorded";
	EXPECT_EQ(RelationOf(VAL, NAR)->GetGuaranteeAgreement(), nullptr);
	EXPECT_EQ(RelationOf(VAL, OST)->GetValue(), CFixedPoint());
	EXPECT_EQ(RelationOf(VAL, FRA)->GetValue(), NDiplomacy::RELATION_MAX);
	// VAL does not enter FRA's war straight away: it holds a call and joins by accepting it.
	ASSERT_EQ(CountPending(VAL, KEYWORD_CALLACTION), 1);
	AnswerPendingCall(VAL, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_TRUE(Country(VAL)->IsAtWarWith(Tag(GBR)));
	// FRA's war was declared before the third one, so it stands at the front.
	EXPECT_EQ(State()->GetActiveWars().front()->GetAttackers(), (std::vector<CCountryTag>{Tag(FRA), Tag(VAL)}));
}

TEST_F(CCallToArmsTest, CoalitionPartnerJoinsAWarAgainstTheTarget)
{
	CCoalition::CreateCoalition(Tag(GBR), Tag(FRA))->AddMember(Tag(VAL));
	// The same action is checked in peace, in war and after joining, so CheckRules has to go by
	// the state of the moment and not by what held when the action was made.
	CJoinWarAction join(Tag(VAL), Tag(FRA), State()->GetDate());
	EXPECT_FALSE(join.CheckRules()) << "the partner is not at war with the target";
	CWar* war = Declare(FRA, GBR);
	// The declaration called the attacker's coalition; joining needs no call.
	EXPECT_EQ(CountPending(VAL, KEYWORD_CALLACTION), 1);
	EXPECT_TRUE(Offers(FRA, VAL, KEYWORD_CALLACTION)) << "the leader can call its partner against the target";
	EXPECT_TRUE(Offers(VAL, FRA, KEYWORD_JOIN_WAR_ACTION)) << "the partner can join the leader's war";
	EXPECT_FALSE(Offers(VAL, FRA, KEYWORD_CALLACTION)) << "the partner is at peace with the target";
	ASSERT_TRUE(join.CheckRules());
	// Sending is enough here: VAL enters the war without an answer from FRA.
	Send(join);
	EXPECT_EQ(war->GetAttackers(), (std::vector<CCountryTag>{Tag(FRA), Tag(VAL)}));
	EXPECT_FALSE(join.CheckRules()) << "in the war already";
}

// A call that lists no enemy has no chance, even between overlord and vassal; one that lists a war is certain there
// either way.
TEST_F(CCallToArmsTest, CallWithoutEnemiesHasNoChanceEvenBetweenOverlordAndVassal)
{
	MakeVassalBond(FRA, OST);
	struct
	{
		const char* example;
		int actor;
		int recipient;
		int versus;
	} cases[] = {
		{"the overlord calls", FRA, OST, 0},
		{"the vassal calls", OST, FRA, GBR},
	};
	// The call is built anew for each case, so the same cases can run before and after the wars
	// exist. A versus of 0 becomes an empty tag, which makes a call that names no enemy.
	const auto chance = [](const auto& c) {
		const CCountryTag versus = c.versus == 0 ? CCountryTag() : Tag(c.versus);
		return CCallAction(Tag(c.actor), Tag(c.recipient), versus, State()->GetDate()).GetAcceptance();
	};
	// The second case names GBR, but without a war that gives 0 as well.
	for (const auto& c : cases)
		EXPECT_EQ(chance(c), 0) << c.example << " at peace";
	// Each fights GBR alone.
	for (int country : {FRA, OST})
	{
		// FRA and OST get a separate war each, built by hand, so neither is in the other's war and
		// both still have one to call for.
		CWar* war = State()->AddWar(std::make_unique<CWar>(Tag(GBR), Tag(country)));
		war->AddAttacker(Tag(GBR));
		war->AddDefender(Tag(country));
	}
	for (const auto& c : cases)
		EXPECT_EQ(chance(c), 100) << c.example << " at war";
}
