// Coalitions: members with their vassals, the ends and their reasons, peace, the saved block, and the monthly
// subsidies.
#include "DiplomacyTestWorld.h"

#include "country/Ledger.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/War.h"

namespace
{
// Checks the coalition itself, without the actions that invite or expel: how members and their
// vassals enter and leave, what ends it and for which reason, how it is saved and read, and what
// its leader pays. The tests build on Found, where FRA leads against GBR, and change the
// membership directly or through peace, a declaration of war or a country's reset. Membership is
// kept on both sides, in the coalition's list and in each country's pointer to its coalition, so
// many tests check the two together. Ending clears the pointers but keeps the list.
class CCoalitionTest : public CDiplomacyTestWorld
{
protected:
	// FRA leads a coalition against GBR.
	static CCoalition& Found()
	{
		// Gives null while another coalition against GBR stands, so a test that needs a second one
		// has to remove the first.
		CCoalition* coalition = CCoalition::CreateCoalition(Tag(GBR), Tag(FRA));
		EXPECT_NE(coalition, nullptr);
		return *coalition;
	}
	// Turns tags into the numbers behind FRA, VAL and the rest, so that lists can be compared with
	// those constants, order included.
	static std::vector<int> Indices(const std::vector<CCountryTag>& tags)
	{
		std::vector<int> indices;
		for (const CCountryTag& tag : tags)
			indices.push_back(tag.GetIndex());
		return indices;
	}
};
}

TEST_F(CCoalitionTest, MembersComeAndGoWithTheirVassals)
{
	// The bond is made before VAL joins, which is why OST comes in with it.
	MakeVassalBond(VAL, OST);
	CCoalition& coalition = Found();
	EXPECT_EQ(m_Idler.news.back(), "COALITION_CREATE_WE_LEADER");
	EXPECT_EQ(CCoalition::CreateCoalition(Tag(GBR), Tag(VAL)), nullptr) << "one coalition against a country";
	coalition.AddMember(Tag(NAR));
	coalition.AddMember(Tag(VAL));
	EXPECT_EQ(Indices(coalition.GetMembers()), (std::vector<int>{FRA, NAR, VAL, OST}));
	EXPECT_EQ(Country(OST)->GetCoalition(), &coalition);

	// A country of another coalition is left alone, with its vassals.
	auto other = std::make_unique<CCoalition>(Tag(FRA), Tag(GBR));
	// VAL belongs to the first coalition, so neither it nor OST is taken in and GBR remains the
	// only member.
	other->AddMember(Tag(VAL));
	EXPECT_EQ(other->GetNumMembers(), 1);

	coalition.RemoveMember(Tag(VAL));
	EXPECT_EQ(Indices(coalition.GetMembers()), (std::vector<int>{FRA, NAR}));
	EXPECT_EQ(Country(OST)->GetCoalition(), nullptr);
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::NOT_ENDED);
	// The removal before left two members and the coalition went on; this one leaves the leader
	// alone and ends it.
	coalition.RemoveMember(Tag(NAR));
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::END_TOO_FEW_MEMBERS);
	EXPECT_EQ(m_Idler.news.back(), "COALITION_DISBAND_WE_LEADER");
	EXPECT_EQ(Country(FRA)->GetCoalition(), nullptr);
	EXPECT_EQ(Indices(coalition.GetMembers()), std::vector<int>{FRA}) << "the members stay listed";
	EXPECT_TRUE(coalition.IsOver());
}

TEST_F(CCoalitionTest, LosingAMemberWithTwoVassalsLeavesOnlyTheLeaderAndEnds)
{
	MakeVassalBond(VAL, OST);
	MakeVassalBond(VAL, NAR);
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(VAL));
	// OST was bonded first but stands last: a vassal is put directly behind VAL and pushes an
	// earlier one back.
	EXPECT_EQ(Indices(coalition.GetMembers()), (std::vector<int>{FRA, VAL, NAR, OST})) << "each vassal right after VAL";
	// One call takes out three of the four members, so the removal has to cope with a list that
	// shrinks by more than one.
	coalition.RemoveMember(Tag(VAL));
	EXPECT_EQ(Indices(coalition.GetMembers()), std::vector<int>{FRA});
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::END_TOO_FEW_MEMBERS);
}

TEST_F(CCoalitionTest, PeaceEndsTheCoalitionOfItsLeaderOrTakesAMemberOut)
{
	// FRA leads against GBR. Peace between those two ends the coalition, and unless it is a white
	// peace the order of the countries decides the reason. Peace with NAR, an outsider, changes
	// nothing. Peace between GBR and VAL only takes VAL out, but that leaves one member, so the
	// coalition ends as too small and not through the peace.
	struct
	{
		int a;
		int b;
		bool white;
		int reason;
		std::vector<int> members;
	} cases[] = {
		{GBR, FRA, true, CCoalition::END_WHITE_PEACE, {FRA, VAL}},
		{GBR, FRA, false, CCoalition::END_TARGET_PEACE, {FRA, VAL}},
		{FRA, GBR, false, CCoalition::END_LEADER_PEACE, {FRA, VAL}},
		{NAR, GBR, false, CCoalition::NOT_ENDED, {FRA, VAL}},
		{GBR, VAL, true, CCoalition::END_TOO_FEW_MEMBERS, {FRA}},
		{VAL, GBR, false, CCoalition::END_TOO_FEW_MEMBERS, {FRA}},
	};
	for (const auto& c : cases)
	{
		CCoalition& coalition = Found();
		coalition.AddMember(Tag(VAL));
		CCoalition::CoalitionsOnPeace(Tag(c.a), Tag(c.b), c.white);
		EXPECT_EQ(coalition.GetEndReason(), c.reason) << c.a << " " << c.b << " " << c.white;
		EXPECT_EQ(Indices(coalition.GetMembers()), c.members) << c.a << " " << c.b << " " << c.white;
		// In the case that has not ended, this is what frees FRA and VAL. Together with the
		// removal it lets Found make a new coalition against GBR in the next round.
		coalition.End(CCoalition::END_RESET);
		State()->RemoveCoalition(&coalition);
	}
}

TEST_F(CCoalitionTest, EndedCoalitionReadsBackOverAndRegistered)
{
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(VAL));
	CCoalition::CoalitionsOnPeace(Tag(GBR), Tag(FRA), false);
	const std::string written = WrittenMembers(coalition);
	// The reason is saved as a number; 2 is END_TARGET_PEACE, which this same peace gives in the
	// test above.
	EXPECT_NE(written.find("end_reason=2"), std::string::npos) << written;
	State()->RemoveCoalition(&coalition);

	CCoalition& read = *State()->AddCoalition(std::make_unique<CCoalition>());
	// The written members lack the closing brace of their block, so it is added for the reader.
	read.Read(*ReaderOver(written + "}", "save.txt"));
	// Has to follow the reading, since only then are the members known whose countries are pointed
	// at this coalition.
	read.Register();
	EXPECT_EQ(WrittenMembers(read), written);
	EXPECT_EQ(Country(VAL)->GetCoalition(), &read);
	EXPECT_TRUE(read.IsOver()) << "the next day deletes it";
	EXPECT_FALSE(read.IsActive());
}

TEST_F(CCoalitionTest, ActiveOnlyAgainstADominantPower)
{
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(VAL));
	EXPECT_FALSE(coalition.IsActive());
	// Dominance at sea alone is enough; GBR is not made the land power here.
	State()->SetNavalDominantTag(Tag(GBR));
	EXPECT_TRUE(coalition.IsActive());
}

TEST_F(CCoalitionTest, LeaderPaysEachMembersSubsidyMonthly)
{
	// Raw values count thousandths, so the factor is 0.25. VAL's income of 20 gives 5, and NAR's
	// 0.003 gives 0.00075, too small to be held. OST's 8 would give 2, but a vassal is not paid
	// for.
	Define(NDiplomacy::COALITION_MEMBER_COST_FACTOR, CFixedPoint::FromRaw(250));
	MakeVassalBond(VAL, OST);
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(VAL));
	coalition.AddMember(Tag(NAR));
	Country(VAL)->SetEstimatedMonthlyIncome(CFixedPoint(20));
	Country(OST)->SetEstimatedMonthlyIncome(CFixedPoint(8));
	Country(NAR)->SetEstimatedMonthlyIncome(CFixedPoint::FromRaw(3));
	EXPECT_EQ(CCoalition::GetCoalitionMemberCost(*Country(OST)), CFixedPoint()) << "a vassal costs nothing";
	// Payer and receivers all book their own side, so FRA's expense of 5 has to match the one
	// subsidy that VAL books.
	for (int country : {FRA, VAL, OST, NAR})
		Country(country)->BookSubsidies();
	EXPECT_EQ(Country(VAL)->GetLedger().GetThisMonthIncome()[INCOME_SUBSIDIES], CFixedPoint(5));
	EXPECT_EQ(Country(NAR)->GetLedger().GetThisMonthIncome()[INCOME_SUBSIDIES], CFixedPoint()) << "below 0.001";
	EXPECT_EQ(Country(OST)->GetLedger().GetThisMonthIncome()[INCOME_SUBSIDIES], CFixedPoint());
	EXPECT_EQ(Country(FRA)->GetLedger().GetThisMonthExpense()[EXPENSE_WAR_SUBSIDIES], CFixedPoint(5));
}

TEST_F(CCoalitionTest, MemberDeclaringWarOnItsLeaderLeaves)
{
	MakeVassalBond(FRA, VAL);
	CCoalition& coalition = Found();
	// NAR keeps the coalition alive: once VAL has left, FRA and NAR still make two members.
	coalition.AddMember(Tag(NAR));
	EXPECT_TRUE(coalition.IsMember(Tag(VAL))) << "the leader's vassal came along";
	CDeclareWarAction declaration(Tag(VAL), Tag(FRA), State()->GetDate());
	EXPECT_TRUE(declaration.CheckRules()) << "a vassal may fight its overlord";
	declaration.Execute();
	EXPECT_FALSE(coalition.IsMember(Tag(VAL)));
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::NOT_ENDED);
}

TEST_F(CCoalitionTest, ResettingAMemberEndsItsCoalition)
{
	CCoalition& coalition = Found();
	coalition.AddMember(Tag(VAL));
	coalition.AddMember(Tag(NAR));
	// Merely losing VAL would leave two members and no end, so the reset must end the whole
	// coalition, which also frees FRA and NAR.
	Country(VAL)->Reset();
	EXPECT_EQ(coalition.GetEndReason(), CCoalition::END_RESET);
	EXPECT_EQ(Country(FRA)->GetCoalition(), nullptr);
	EXPECT_EQ(Country(NAR)->GetCoalition(), nullptr);
}

// A leader that belongs to a coalition already cannot lead another: that one is over from the start, has no members,
// stays over whatever joins it and leaves the leader in its own coalition.
TEST_F(CCoalitionTest, ALeaderInAnotherCoalitionMakesNone)
{
	CCoalition& first = Found();
	first.AddMember(Tag(NAR));
	// Target first, leader second: FRA already leads the first coalition. This one is held by the
	// test and not by the state, so its destruction can be tried below.
	auto refused = std::make_unique<CCoalition>(Tag(VAL), Tag(FRA));
	EXPECT_TRUE(refused->IsOver());
	EXPECT_FALSE(refused->IsActive());
	EXPECT_TRUE(refused->GetMembers().empty());
	EXPECT_EQ(refused->GetEndReason(), CCoalition::END_TOO_FEW_MEMBERS);
	refused->AddMember(Tag(OST));
	EXPECT_TRUE(refused->IsOver());
	EXPECT_EQ(Country(OST)->GetCoalition(), nullptr);
	EXPECT_EQ(Country(FRA)->GetCoalition(), &first);
	// Destroying the refused coalition must not clear the pointers of FRA and NAR, which belong to
	// the first one.
	refused.reset();
	EXPECT_EQ(Country(FRA)->GetCoalition(), &first);
	EXPECT_EQ(Country(NAR)->GetCoalition(), &first);
	EXPECT_EQ(Indices(first.GetMembers()), (std::vector<int>{FRA, NAR}));

	// A leader of no coalition founds one as before.
	const CCoalition fresh(Tag(FRA), Tag(OST));
	// Being led against FRA, itself a leader elsewhere, is no obstacle: only the new leader's own
	// membership counts.
	EXPECT_FALSE(fresh.IsOver());
	EXPECT_EQ(Indices(fresh.GetMembers()), std::vector<int>{OST});
}
