// Wars: the side operations and the links they keep, leaders, names, wars of independence and the saved block.
#include "ScriptTestWorld.h"

#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/WarHistory.h"
#include "script/TextDatabase.h"

namespace
{
// Tests wars by building them between the sample countries and reading back the sides, the war
// link in each pair's relations and the co-belligerent marks. StartWar gives the war to the game
// state and then lets both leaders join. Joining and leaving are what change the links, so a test
// calls them in a set order and checks the relations after each step. Vassalage has to be in place
// before StartWar, because it decides who is drawn in and whether the war is one for independence.
class CWarTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// The name patterns and the ordinal endings are added to the shared texts so that
		// GenerateName has something to fill in. The first key must keep its spelling, as it is
		// looked up by that text.
		CTextDatabase::Create(Texts() + "AGRESSION_WAR_NAME;$ORDER$$FIRST_NAME$-$SECOND_NAME$ War;\n"
										"INDEPENDENCE_WAR_NAME;$ORDER$$FIRST_NAME$ Independence;\n"
										"ST;st;\nND;nd;\nRD;rd;\nTH;th;\n",
			1);
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		State()->SetDate(CDate::FromString("1700.1.1"));
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	// The state owns the war and the returned pointer only refers to it. The flags after the tag
	// say whether the country attacks, whether its joining is recorded in the history and whether
	// it may take the lead.
	static CWar* StartWar(int attacker, int defender)
	{
		CWar* war = State()->AddWar(std::make_unique<CWar>(Tag(attacker), Tag(defender)));
		war->AddParticipant(Tag(attacker), true, true, false);
		war->AddParticipant(Tag(defender), false, true, false);
		return war;
	}
	static const CWar* Link(int from, int to) { return Country(from)->GetRelation(to)->GetWar(); }
	static bool CoBelligerent(int from, int to) { return Country(from)->GetRelation(to)->IsCoBelligerent(); }
	// The agreement must exist before the overlord goes to war, since it is the overlord's joining
	// that brings the vassal in.
	static void MakeVassal(int overlord, int vassal)
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(vassal), State()->GetDate());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}
	static std::vector<int> Indices(const std::vector<CCountryTag>& tags)
	{
		std::vector<int> indices;
		for (const CCountryTag& tag : tags)
			indices.push_back(tag.GetIndex());
		return indices;
	}
};
}

TEST_F(CWarTest, SidesLinkEveryEnemyPairAndMarkAllies)
{
	MakeVassal(GBR, OST);
	CWar* war = StartWar(FRA, GBR);
	EXPECT_EQ(Indices(war->GetDefenders()), (std::vector<int>{GBR, OST})) << "the vassal follows its overlord";
	// VAL joins after both defenders are in, so it has to be linked to the vassal OST as well as
	// to GBR.
	war->AddAttacker(Tag(VAL), true, false);
	for (int attacker : {FRA, VAL})
	{
		for (int defender : {GBR, OST})
		{
			EXPECT_EQ(Link(attacker, defender), war) << attacker << " " << defender;
			EXPECT_EQ(Link(defender, attacker), war) << attacker << " " << defender;
		}
	}
	EXPECT_TRUE(CoBelligerent(FRA, VAL));
	EXPECT_TRUE(CoBelligerent(OST, GBR));
	EXPECT_FALSE(CoBelligerent(FRA, GBR));
	EXPECT_EQ(war->GetHistory().GetChildren().GetCount(), 3) << "FRA, GBR and VAL joined with record; the vassal without";

	// The defending leader runs on the computer: a newcomer that may lead takes over; a player's leader stays.
	war->AddDefender(Tag(NAR), false, true);
	EXPECT_EQ(war->GetDefenders().front(), Tag(NAR));
	war->RemoveDefender(Tag(NAR), false);
	EXPECT_EQ(war->GetDefenders().front(), Tag(GBR)) << "the next member leads";
	// GBR now belongs to a player, so the same call that gave NAR the lead above only puts it at
	// the end of the side.
	State()->SetController(Tag(GBR), GBR, CGameState::CONTROLLER_REMOTE_PLAYER);
	war->AddDefender(Tag(NAR), false, true);
	EXPECT_EQ(war->GetDefenders().back(), Tag(NAR));
	war->AddAttacker(Tag(NAR), false, true);
	EXPECT_EQ(war->GetAttackers().back(), Tag(VAL)) << "a member joins no second side";

	war->RemoveAttacker(Tag(VAL), true);
	EXPECT_EQ(Link(VAL, GBR), nullptr);
	EXPECT_FALSE(CoBelligerent(FRA, VAL));
	EXPECT_FALSE(Country(VAL)->IsAtWar());
}

TEST_F(CWarTest, LeavingOneWarKeepsThePairAtWarInAnother)
{
	CWar* first = StartWar(FRA, GBR);
	CWar* second = StartWar(VAL, GBR);
	second->AddAttacker(Tag(FRA));
	EXPECT_EQ(Link(FRA, GBR), second) << "the later join overwrites the link";
	// A relation holds a single war. Leaving the second one must therefore look for another war in
	// which the pair are enemies, instead of just clearing the link.
	second->RemoveAttacker(Tag(FRA));
	EXPECT_EQ(Link(FRA, GBR), first) << "the pair still fights the first war";
	EXPECT_TRUE(Country(FRA)->IsAtWarWith(Tag(GBR)));

	// Taking a country that is not in the war out of it touches no link of another war.
	second->RemoveAttacker(Tag(FRA));
	EXPECT_EQ(Link(FRA, GBR), first);
	EXPECT_EQ(Link(GBR, FRA), first);
}

TEST_F(CWarTest, RemovingASideByItsOwnMembersEmptiesItCleanly)
{
	// The caller hands in the side's own front element, as clearing a war does: every member leaves with its links.
	CWar* war = StartWar(FRA, GBR);
	war->AddAttacker(Tag(VAL), true, false);
	war->AddDefender(Tag(OST), true, false);
	// The front is fetched anew on each pass, and the loop ends only if every call really takes a
	// member out.
	while (!war->GetAttackers().empty())
		war->RemoveAttacker(war->GetAttackers().front());
	while (!war->GetDefenders().empty())
		war->RemoveDefender(war->GetDefenders().front());
	for (int attacker : {FRA, VAL})
	{
		for (int defender : {GBR, OST})
		{
			// Links are checked from both ends, since each country keeps its own relation to the
			// other.
			EXPECT_EQ(Link(attacker, defender), nullptr) << attacker << " " << defender;
			EXPECT_EQ(Link(defender, attacker), nullptr) << attacker << " " << defender;
		}
		EXPECT_FALSE(Country(attacker)->IsAtWar()) << attacker;
	}
	EXPECT_FALSE(CoBelligerent(FRA, VAL));
}

TEST_F(CWarTest, VassalChainsThatLoopAddNobodyTwice)
{
	// Each is the other's overlord. VAL joins and brings OST, whose own vassal VAL is already in
	// the war, so the chain must stop there with two defenders.
	Country(OST)->SetOverlordTag(Tag(VAL));
	Country(VAL)->SetOverlordTag(Tag(OST));
	CWar* war = StartWar(FRA, VAL);
	EXPECT_EQ(Indices(war->GetDefenders()), (std::vector<int>{VAL, OST}));
	EXPECT_EQ(Indices(war->GetAttackers()), (std::vector<int>{FRA}));
}

TEST_F(CWarTest, NamesCountUpWithOrdinals)
{
	std::vector<std::string> names;
	// Each war stays with the state, so every new one finds one more of the same name. The count
	// runs to 22 to get past the teens.
	for (int count = 0; count < 22; ++count)
	{
		CWar* war = StartWar(FRA, GBR);
		war->GenerateName(false);
		names.push_back(war->GetName());
	}
	EXPECT_EQ(names[0], "Frankmark-Brennish Crown War");
	EXPECT_EQ(names[1], "2nd Frankmark-Brennish Crown War");
	EXPECT_EQ(names[2], "3rd Frankmark-Brennish Crown War");
	EXPECT_EQ(names[3], "4th Frankmark-Brennish Crown War");
	// 11, 12 and 13 take "th" although they end in 1, 2 and 3; from 21 on the last digit decides
	// again.
	EXPECT_EQ(names[10], "11th Frankmark-Brennish Crown War");
	EXPECT_EQ(names[11], "12th Frankmark-Brennish Crown War");
	EXPECT_EQ(names[12], "13th Frankmark-Brennish Crown War");
	EXPECT_EQ(names[20], "21st Frankmark-Brennish Crown War");
	EXPECT_EQ(names[21], "22nd Frankmark-Brennish Crown War");
}

TEST_F(CWarTest, IndependenceWarRefusesOnlyItsOriginalPartiesAWhitePeace)
{
	MakeVassal(GBR, OST);
	CWar* war = StartWar(OST, GBR);
	EXPECT_TRUE(war->IsIndependenceWar());
	war->GenerateName(false);
	EXPECT_EQ(war->GetName(), "OST Independence") << "no text for Ostmark: its tag";
	// VAL only joins later, so it is not an original party and OST may make a white peace with it.
	war->AddDefender(Tag(VAL));
	EXPECT_FALSE(war->CanWhitePeace(Tag(OST), Tag(GBR)));
	EXPECT_FALSE(war->CanWhitePeace(Tag(GBR), Tag(OST)));
	EXPECT_TRUE(war->CanWhitePeace(Tag(OST), Tag(VAL)));
	EXPECT_TRUE(StartWar(FRA, GBR)->CanWhitePeace(Tag(FRA), Tag(GBR)));
}

TEST_F(CWarTest, SavedWarKeepsSidesOriginalsVictorAndFlags)
{
	MakeVassal(GBR, OST);
	CWar* war = StartWar(OST, GBR);
	war->AddAttacker(Tag(VAL));
	war->SetVictor(Tag(GBR));
	war->SetRevolutionary(true);
	war->GenerateName(false);
	const std::string written = WrittenMembers(*war);
	EXPECT_NE(written.find("independence_war=yes"), std::string::npos) << written;

	// Read fills an empty war that the state keeps among the previous ones; the back element is
	// the one just added.
	State()->AddPreviousWar(std::make_unique<CWar>());
	CWar& read = *State()->GetPreviousWars().back();
	read.Read(*ReaderOver(written + "}", "save.txt"));
	// Writing the read war again compares the whole block at once. The checks below are still
	// needed, because a member left out of both writings would go unnoticed here.
	EXPECT_EQ(WrittenMembers(read), written);
	EXPECT_TRUE(read.IsIndependenceWar());
	EXPECT_TRUE(read.IsRevolutionary());
	EXPECT_EQ(read.GetVictor(), Tag(GBR));
	EXPECT_EQ(Indices(read.GetAttackers()), (std::vector<int>{OST, VAL}));
}
