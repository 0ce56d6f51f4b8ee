// Coalition actions: the rules of joining and leaving, invitations answered, expulsions, leaving and the hand-over
// of the lead.
#include "DiplomacyTestWorld.h"

#include "diplomacy/AllianceAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "rules/Defines.h"

namespace
{
// Runs the coalition rules and the actions that invite, leave, expel and promote, in a world where
// GBR dominates on land and FRA at sea. SetUp supplies the texts and costs that the tests compare
// with and puts VAL, OST and NAR at -100 with GBR, low enough to join against it. Most tests start
// from the coalition that Found makes, then ask CheckCoalitionRules directly or send an action.
// Invitations and promotions take effect when they are answered, leaving and expelling as soon as
// they are sent.
class CCoalitionActionTest : public CDiplomacyTestWorld
{
protected:
	void SetUp() override
	{
		// The base world has to stand first, because the lines below change its state.
		CDiplomacyTestWorld::SetUp();
		CTextDatabase::Create(Texts() + "ENEMY_NOT_DOMINANT;not dominant;\nCOALITION_INACTIVE;inactive;\n"
										"AMVASSAL;vassal of $LIST$;\nSUBJECT;subject;\nNOT_SAME_COALITION;not same;\n"
										"NO_TARGET_FOR_COALITION;no target;\nWEWAR;at war;\n"
										"NOT_ENOUGH_RELATION;$TARGET$ likes $WHO$ by $RELATION$;\n",
			1);
		// Against this limit a relation of -100 lies 50 points below and passes, while -48 lies 2
		// above and fails.
		Define(NDiplomacy::COALITION_ENEMY_MAX_RELATION, CFixedPoint(-50));
		Define(NDiplomacy::ALLIANCE_BREAK_RELATION_COST, 50);
		Define(NDiplomacy::ALLIANCE_BREAK_PRESTIGE_COST, CFixedPoint(5));
		State()->SetLandDominantTag(Tag(GBR));
		State()->SetNavalDominantTag(Tag(FRA));
		for (int country : {VAL, OST, NAR})
			RelationOf(country, GBR)->SetValue(CFixedPoint(-100));
	}
	// FRA leads a coalition against GBR, the land power; VAL is a member.
	static CCoalition& Found()
	{
		CCoalition& coalition = *CCoalition::CreateCoalition(Tag(GBR), Tag(FRA));
		coalition.AddMember(Tag(VAL));
		return coalition;
	}
	// The recipient comes before the actor, the reverse of the actions' constructors. The text
	// stays empty if the rules give no reason.
	static std::string Reasons(int recipient, int actor, bool join)
	{
		int excess = 0;
		std::string text;
		CheckCoalitionRules(excess, Tag(recipient), Tag(actor), join, &text);
		return text;
	}
};
}

TEST_F(CCoalitionActionTest, RulesGiveTheirReasons)
{
	CCoalition& coalition = Found();
	MakeVassalBond(VAL, NAR);
	// Added by hand, because VAL was a member before the bond with NAR was made.
	coalition.AddMember(Tag(NAR));
	int excess = 0;
	EXPECT_TRUE(CheckCoalitionRules(excess, Tag(OST), Tag(FRA), true, nullptr)) << "an invitation";
	// -100 - (-50) = -50; a negative excess means there is room to spare.
	EXPECT_EQ(excess, -50) << "OST's relation with GBR is 50 points below the limit";
	EXPECT_TRUE(CheckCoalitionRules(excess, Tag(FRA), Tag(OST), true, nullptr)) << "a request to join";
	// With join false the same function judges both ways out: here the member acts towards the
	// leader, in the next check the leader acts towards the member.
	EXPECT_TRUE(CheckCoalitionRules(excess, Tag(FRA), Tag(VAL), false, nullptr)) << "a member leaves";
	EXPECT_TRUE(CheckCoalitionRules(excess, Tag(VAL), Tag(FRA), false, nullptr)) << "the leader kicks";
	// In turn: a vassal cannot be expelled apart from its overlord, nor leave by itself; OST is in
	// no coalition to be taken out of; and VAL is a member but not the leader, so the request that
	// FRA could receive above fails here.
	struct
	{
		int recipient;
		int actor;
		bool join;
		const char* reason;
	} cases[] = {
		{NAR, FRA, false, "vassal of Valdoria"},
		{FRA, NAR, false, "subject"},
		{OST, VAL, false, "not same"},
		{VAL, OST, true, "no target"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Reasons(c.recipient, c.actor, c.join), c.reason) << c.reason;

	State()->SetLandDominantTag(Tag(OST));
	EXPECT_EQ(Reasons(OST, FRA, true), "not dominant") << "the target is no great power now";
	// GBR is dominant again, so the next refusal can only come from the ended coalition and not
	// from its target.
	State()->SetLandDominantTag(Tag(GBR));
	// An ended coalition read from a save points its countries at it until the next day deletes it.
	coalition.End(CCoalition::END_RESET);
	coalition.Register();
	EXPECT_EQ(Reasons(OST, FRA, true), "inactive");
}

TEST_F(CCoalitionActionTest, RelationWithTheTargetMustStayLow)
{
	// The coalition supplies the target: what counts is OST's relation with GBR, not the one with
	// FRA who invites.
	Found();
	RelationOf(OST, GBR)->SetValue(CFixedPoint(-48));
	int excess = 0;
	EXPECT_FALSE(CheckCoalitionRules(excess, Tag(OST), Tag(FRA), true, nullptr));
	EXPECT_EQ(excess, 2);
	CAllianceAction invitation(Tag(FRA), Tag(OST), State()->GetDate());
	EXPECT_EQ(invitation.GetTooltip(), "OST likes Brennish Crown by 2");
}

TEST_F(CCoalitionActionTest, AcceptedInvitationFoundsAndDeclinedCostsFive)
{
	// VAL takes FRA's place at sea, so it can invite without a coalition of its own and GBR, the
	// other dominant power, becomes the target. OST and NAR are not dominant, so their invitation
	// finds no target.
	State()->SetNavalDominantTag(Tag(VAL));
	CAllianceAction lonely(Tag(OST), Tag(NAR), State()->GetDate());
	// Answered and executed by hand, past the rules, to show that the effect itself copes with a
	// missing target.
	lonely.SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	lonely.Execute();
	EXPECT_TRUE(State()->GetCoalitions().empty()) << "no coalition and no target: nothing";

	CAllianceAction invitation(Tag(VAL), Tag(OST), State()->GetDate());
	ASSERT_TRUE(invitation.CheckRules()) << Reasons(OST, VAL, true);
	Send(invitation);
	Answer(invitation, CDiplomaticAction::ANSWER_ACCEPTED);
	ASSERT_EQ(State()->GetCoalitions().size(), 1U);
	const CCoalition& coalition = *State()->GetCoalitions().front();
	EXPECT_EQ(coalition.GetTarget(), Tag(GBR));
	EXPECT_EQ(coalition.GetLeader(), Tag(VAL));
	EXPECT_TRUE(coalition.IsMember(Tag(OST)));
	EXPECT_EQ(RelationOf(VAL, OST)->GetValue(), CFixedPoint(15));

	CAllianceAction declined(Tag(VAL), Tag(NAR), State()->GetDate());
	Send(declined);
	Answer(declined, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(RelationOf(NAR, VAL)->GetValue(), CFixedPoint(-5));
	EXPECT_FALSE(coalition.IsMember(Tag(NAR)));
}

TEST_F(CCoalitionActionTest, KickAndLeaveCostTheBreakAndThirtyMore)
{
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(OST));
	MakeVassalBond(VAL, NAR);
	// NAR became a vassal after VAL had joined, so it needs its own call to get in.
	coalition.AddMember(Tag(NAR));
	const CFixedPoint prestige = Country(OST)->GetPrestige();
	CAllianceAction leave(Tag(OST), Tag(FRA), State()->GetDate());
	// False turns the invitation into its opposite. The name then depends on who acts: a member
	// cancels, the leader kicks.
	leave.SetValue(false);
	EXPECT_STREQ(leave.GetNameKey(), "CANCELCOALITION");
	Send(leave);
	EXPECT_FALSE(coalition.IsMember(Tag(OST)));
	// The break cost of 50 set in SetUp and the fixed 30 give -80.
	EXPECT_EQ(RelationOf(FRA, OST)->GetValue(), CFixedPoint(-50 - 30));
	EXPECT_EQ(Country(OST)->GetPrestige(), prestige - CFixedPoint(5));
	EXPECT_EQ(m_Idler.news.back(), "MILALLBAN") << "FRA, the local player, is told";

	// Expelling VAL takes its vassal along and leaves the leader alone: the coalition ends.
	CAllianceAction kick(Tag(FRA), Tag(VAL), State()->GetDate());
	kick.SetValue(false);
	EXPECT_STREQ(kick.GetNameKey(), "KICKFROMCOALITION");
	// The members were FRA, VAL and NAR; with VAL and its vassal gone only FRA is left, which is
	// too few. The ended coalition can still be read afterwards.
	Send(kick);
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::END_TOO_FEW_MEMBERS);
	EXPECT_EQ(RelationOf(VAL, FRA)->GetValue(), CFixedPoint(-80));
}

TEST_F(CCoalitionActionTest, PromotionBetweenMembersOnlyChangesTheLeader)
{
	CCoalition& coalition = Found();
	const std::size_t news = m_Idler.news.size();
	// The leader is the actor and the member who is to take over is the recipient.
	CCoalitionPromoteAction promote(Tag(FRA), Tag(VAL), State()->GetDate());
	ASSERT_TRUE(promote.CheckRules());
	Send(promote);
	EXPECT_EQ(coalition.GetLeader(), Tag(FRA)) << "a request changes nothing";
	Answer(promote, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(coalition.GetLeader(), Tag(VAL));
	EXPECT_TRUE(Country(VAL)->IsCoalitionLeader());
	EXPECT_EQ(coalition.GetNumMembers(), 2);
	EXPECT_EQ(m_Idler.news.size(), news) << "nothing is announced";
}
