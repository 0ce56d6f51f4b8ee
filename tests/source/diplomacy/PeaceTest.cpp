// Ending wars: the war score, what peace terms cost, the peace offer with its saved terms and description, a peace
// request applied on acceptance, and the computer's answer to it.
#include "ScriptTestWorld.h"

#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/GameCommands.h"
#include "gamestate/NullIdlerServices.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/BattleResult.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"
#include "map/CityConnectionDatabase.h"
#include "military/Siege.h"
#include "script/TextDatabase.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace
{
// Builds a small world of a few countries and runs peace making through it, from war score and
// term prices to offers, requests and the computer's answer. The fixture sets prices and prestige
// values that give round results, and its helpers start wars, hand provinces to an occupier and
// bind vassals. A test then fills an offer, wraps it in a request and either asks for its
// acceptance or applies it with Accept, reading the outcome from the shared game state. World and
// wars must stand before an offer is priced or described, because prices and sides come from the
// current state.
class CPeaceTest : public CScriptTestWorld
{
protected:
	// Runs the base set-up first, since the lines after it work on the game state, the countries
	// and the provinces. Defines go through Define, so TearDown can put the old values back.
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CTextDatabase::Create(Texts() + "WHITE_PEACE;White peace.;\nCONCEDE_DEFEAT;$WHO$ concedes.;\n"
										"SECEDE_PROVINCES;$WHO$ cedes $WHAT$.;\nPAY_CASH;$WHO$ pays $WHAT$.;\n"
										"PEACE_EFFECTS;$THE$$ACTIVE$: $PRESTIGE$;\nTHE;the;\nAND;and ;\n"
										"OST;Ostland;\n",
			1);
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		State()->SetDate(CDate::FromString("1700.1.1"));
		// Provinces 1 to 5 become cities here. Tests that fight over province 8 make it a city
		// themselves.
		for (int id = 1; id <= 5; ++id)
			Province(id)->SetCity(true, false);
		// Without a general reduction, the floors and shares that the tests compare come out
		// undiminished, such as 100 for an annexation.
		Define(NDiplomacy::PEACE_COST_REDUCTION, CFixedPoint());
		Define(NDiplomacy::PEACE_COST_GOLD_STEP, CFixedPoint(5));
		Define(NDiplomacy::PEACE_COST_CONCEDE_DEFEAT, CFixedPoint(5));
		Define(NDiplomacy::PEACE_COST_IW_BECOME_VASSAL, 60);
		// Raw values count thousandths: 100 is 0.1 prestige, 500 is 0.5 and 50 is 0.05.
		Define(NDiplomacy::PEACE_CONCEDE_DEFEAT_PRESTIGE, CFixedPoint::FromRaw(100));
		Define(NDiplomacy::PEACE_DEMAND_PROVINCES_PRESTIGE, CFixedPoint::FromRaw(100));
		Define(NDiplomacy::PEACE_ANNEX_PRESTIGE, CFixedPoint::FromRaw(500));
		Define(NDiplomacy::PEACE_GOLD_PRESTIGE, CFixedPoint::FromRaw(50));
		Define(NDiplomacy::OCCUPATION_PROV_VAL_DECAY_START_YEARS, 5);
		Define(NDiplomacy::MAX_ANNEX_SIZE, 10);
		Define(NDiplomacy::MAX_ANNEX_COST, CFixedPoint(50));
		Define(NDiplomacy::TRUCE_MONTHS, 60);
	}
	void TearDown() override
	{
		// Undoes the defines newest first, because one define can be changed twice in a test. The
		// cost reduction goes from its old value to 0 in SetUp and to 0.75 in the price test;
		// going backwards restores 0 and then the old value, while going forwards would end on 0.
		for (auto restore = m_Restores.rbegin(); restore != m_Restores.rend(); ++restore)
			(*restore)();
		CCityConnectionDatabase::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	// Opens a war with one leader on each side. The state takes ownership of the war, and the
	// returned pointer is for changing and inspecting it.
	static CWar* StartWar(int attacker, int defender)
	{
		CWar* war = State()->AddWar(std::make_unique<CWar>(Tag(attacker), Tag(defender)));
		war->AddParticipant(Tag(attacker), true, true, false);
		war->AddParticipant(Tag(defender), false, true, false);
		return war;
	}
	// Takes both sides out one country at a time. Each removal shortens the list being read, so
	// the loop asks for the front again instead of iterating.
	static void EndWar(CWar& war)
	{
		while (!war.GetAttackers().empty())
			war.RemoveAttacker(war.GetAttackers().front());
		while (!war.GetDefenders().empty())
			war.RemoveDefender(war.GetDefenders().front());
	}
	// The agreement needs its two parties before it is filed with the diplomacy, and Apply then
	// makes the bond effective.
	static void MakeVassal(int overlord, int vassal)
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(vassal), State()->GetDate());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
	}
	// Changes the controller and leaves the owner, which is what separates an occupied province
	// from a ceded one.
	void Occupy(int province, int country) { Province(province)->SetController(Tag(country), State()->GetDate(), false); }
	// Prices a single term for the receiver. Country index 0 stands for "no second country" and
	// becomes an empty tag, and province -1 stands for "no province", so terms that need neither
	// can leave them out.
	static CFixedPoint Cost(int receiver, int term, int second = 0, int amount = 0, int province = -1)
	{
		return GetPeaceTermCost(Tag(receiver), term, second != 0 ? Tag(second) : CCountryTag(), CCountryTag(), amount,
			province);
	}
	// Runs the request as every machine does once the recipient accepted it.
	static void Accept(CRequestPeaceAction& request)
	{
		// The answer goes in before Execute, so that the request runs as an accepted one.
		request.SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
		request.Execute();
	}
	static std::string Text(const CPeaceOffer& offer) { return WrittenMembers(offer); }
	// The closing brace ends the block, which the callers' text leaves open.
	static void ReadInto(CPeaceOffer& offer, const std::string& text) { offer.Read(*ReaderOver(text + "}", "terms.txt")); }

	// Both parameters share T, so the value must have exactly the type of the define: a plain int
	// for an int define, a CFixedPoint for a fixed-point one. Anything else fails to compile.
	template <class T>
	void Define(T& define, T value)
	{
		// Holds the define by reference and its old value by copy. The copy is taken before the
		// assignment below, otherwise the new value would be "restored".
		m_Restores.push_back([&define, old = define] { define = old; });
		define = value;
	}

private:
	// One undo step per Define call, in call order; TearDown runs them from the back.
	std::vector<std::function<void()>> m_Restores;
};
}

TEST_F(CPeaceTest, WarScoreCountsBattlesOccupationAndBeatenCountries)
{
	CWar* war = StartWar(FRA, GBR);
	EXPECT_EQ(war->GetBattleScore(), 0) << "no battles";
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 0);

	// Holding the enemy's only city while it holds none: beaten, and only then the whole score.
	Occupy(3, FRA);
	EXPECT_EQ(war->GetWarScore(Tag(GBR), Tag(FRA)), -100);
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 100);
	// Holding one city of the enemy in turn keeps the score off the limits: 100% of GBR less a third of FRA.
	Occupy(2, GBR);
	// GBR's single city counts for 100. Province 2 is worth 1 of FRA's 3, the capital being worth
	// 2, so 100 - 33.3 gives 66.7, rounded to 67.
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 67);
	EXPECT_EQ(war->GetWarScore(Tag(GBR), Tag(FRA)), -67);
	Occupy(1, GBR);
	// FRA's loss adds up to the full 100 but is cut to 99, as FRA is not beaten while it holds a
	// city of GBR. That leaves 100 - 99 = 1.
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 1) << "both hold all of the other's cities: neither is beaten, "
														 "and GBR's two thirds and one third of FRA cut to 99";

	// A country without any city, owned or held, is beaten by any side.
	EXPECT_TRUE(CWar::IsBeaten(Tag(FRA), war->GetAttackers(), Tag(NAR)));
	EXPECT_TRUE(CWar::IsBeaten(Tag(VAL), {Tag(VAL)}, Tag(NAR)));
	EXPECT_FALSE(CWar::IsBeaten(Tag(GBR), war->GetDefenders(), Tag(FRA))) << "FRA holds GBR's city";
}

TEST_F(CPeaceTest, TermsCostTheirShareOfTheScore)
{
	// The bond comes before the war: OST has to be GBR's vassal when it attacks for the war to
	// count as one of independence.
	MakeVassal(GBR, OST);
	CWar* independence = StartWar(OST, GBR);
	ASSERT_TRUE(independence->IsIndependenceWar());
	StartWar(FRA, GBR);
	// Priced while GBR still holds province 3. The same call after the occupation gives half, so
	// the order of these lines makes the comparison.
	const CFixedPoint held = Cost(FRA, KEYWORD_PO_DEMAND_PROVINCES, 0, 0, 3);
	Occupy(3, FRA);
	const CFixedPoint occupied = Cost(FRA, KEYWORD_PO_DEMAND_PROVINCES, 0, 0, 3);
	struct
	{
		const char* name;
		CFixedPoint cost;
		CFixedPoint expected;
	} cases[] = {
		{"occupied province at half price", occupied * CFixedPoint(2), held},
		{"annexation floor", Cost(FRA, KEYWORD_PO_ANNEX, GBR), CFixedPoint(100)},
		{"vassalage floor", Cost(FRA, KEYWORD_PO_BECOME_VASSAL, VAL), CFixedPoint(95)},
		{"vassalage for the rebel of an independence war", Cost(OST, KEYWORD_PO_BECOME_VASSAL, GBR), CFixedPoint(60)},
		{"gold against a tax base under 0.1", Cost(FRA, KEYWORD_PO_GOLD, GBR, 3), CFixedPoint(150)},
		{"reduce sphere", Cost(FRA, KEYWORD_PO_REDUCE_SPHERE), CFixedPoint(100)},
		{"demand without a province", Cost(FRA, KEYWORD_PO_DEMAND_PROVINCES), CFixedPoint(100)},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.cost, c.expected) << c.name;
	EXPECT_EQ(held, CFixedPoint(8)) << "a capital worth 2, four times";

	// Three quarters off: the annexation floor of 100 becomes 100 x (1 - 0.75) = 25, so the floor
	// does not protect the price from the reduction.
	Define(NDiplomacy::PEACE_COST_REDUCTION, CFixedPoint::FromRaw(750));
	EXPECT_EQ(Cost(FRA, KEYWORD_PO_ANNEX, GBR), CFixedPoint(25)) << "the general reduction comes last";

	// An offer between countries not at war has no sides: it costs 100 and moves no prestige.
	CPeaceOffer offer;
	offer.SetConcede(true);
	offer.SetParticipants(Tag(VAL), Tag(OST));
	EXPECT_EQ(offer.GetTotalCost(false), 100);
	EXPECT_EQ(offer.GetPrestigeChange(Tag(VAL), Tag(OST)), CFixedPoint());
}

TEST_F(CPeaceTest, OfferKeepsItsTermsAndDescribesThem)
{
	CPeaceOffer offer;
	// The setter raises a negative sum to 0, unlike the reader, which keeps such a value as
	// written.
	offer.SetTreasury(-5);
	EXPECT_EQ(offer.GetTreasury(), 0);
	EXPECT_TRUE(offer.IsWhitePeace(false));

	// A released nation takes its cores off the demanded provinces, those added before included.
	offer.AddProvince(2);
	offer.AddProvince(1);
	// VAL has a core on province 2 and none on province 1, so releasing it leaves 1 as the sole
	// demand.
	offer.AddReleasedCountry(Tag(VAL));
	EXPECT_EQ(offer.GetProvinces(), std::vector<int>{1});
	offer.AddProvince(2);
	EXPECT_TRUE(offer.HasProvince(2)) << "the offer itself does not prevent it afterwards";

	// The flag tells whether a concession may still pass as a white peace: with true it is
	// overlooked, with false it counts as a term.
	CPeaceOffer concede;
	concede.SetConcede(true);
	EXPECT_TRUE(concede.IsWhitePeace(true));
	EXPECT_FALSE(concede.IsWhitePeace(false));

	StartWar(FRA, GBR);
	CPeaceOffer white;
	white.SetParticipants(Tag(FRA), Tag(GBR));
	EXPECT_EQ(white.GetDescription(Tag(FRA), Tag(GBR), false), "White peace. ");
	EXPECT_EQ(white.GetTotalCost(false), 0);

	concede.SetDemand(true);
	concede.SetTreasury(2);
	concede.SetParticipants(Tag(FRA), Tag(GBR));
	// The gain of 1.1 is 0.1 for the concession, as when it stands alone, and 1.0 for the gold.
	EXPECT_EQ(concede.GetDescription(Tag(FRA), Tag(GBR), true),
		"Brennish Crown concedes. Brennish Crown pays 2. the Frankmark: \xA7G"
		"1.1\xA7W ");
}

// The sample texts name the country by its adjective, so that no article stands before a name that takes none
// ("the Frankmark") and none is missing before one that does.
TEST_F(CPeaceTest, ThePrestigeSentenceNamesTheCountryByItsAdjective)
{
	// The shipped rows are added to the sample ones, so the sentence checked below comes from the
	// game's own wording. A file that cannot be opened would add no rows.
	std::string rows = Texts();
	for (const char* name : {"peace", "countries"})
	{
		std::ifstream file(std::string(TALVORA_DATA_DIR "/localisation/") + name + ".csv", std::ios::binary);
		rows.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
	CTextDatabase::Create(rows, 1);
	StartWar(FRA, GBR);
	CPeaceOffer concede;
	concede.SetConcede(true);
	concede.SetDemand(true);
	concede.SetParticipants(Tag(FRA), Tag(GBR));
	const std::string attacker = concede.GetDescription(Tag(FRA), Tag(GBR), false);
	EXPECT_NE(attacker.find(Tag(FRA).GetAdjective() + " prestige: "), std::string::npos) << attacker;
	EXPECT_EQ(attacker.find("the Frankmark"), std::string::npos) << attacker;
	// Swapping the two countries describes the same peace from the defender's end, which has a
	// sentence of its own.
	const std::string defender = concede.GetDescription(Tag(GBR), Tag(FRA), false);
	EXPECT_NE(defender.find(Tag(GBR).GetAdjective() + " prestige as defender: "), std::string::npos) << defender;
}

// A prestige change too small for its one decimal reads "0.0" on either side of the peace, never "-0.0".
TEST_F(CPeaceTest, TinyPrestigeChangesShowWithoutASign)
{
	// This is 0.04, which one decimal shows as 0.0. The losing side gets -0.04, where plain
	// formatting would leave a minus sign before the zero.
	Define(NDiplomacy::PEACE_CONCEDE_DEFEAT_PRESTIGE, CFixedPoint::FromRaw(40));
	StartWar(FRA, GBR);
	CPeaceOffer concede;
	concede.SetConcede(true);
	concede.SetDemand(true);
	concede.SetParticipants(Tag(FRA), Tag(GBR));
	CTextDatabase::Create(Texts() + "CONCEDE_DEFEAT;$WHO$ concedes.;\nPEACE_EFFECTS;$THE$$ACTIVE$: $PRESTIGE$;\n"
									"PEACE_DEFENDER_EFFECTS;$THE$$ACTIVE$: $PRESTIGE$;\nTHE;the;\n",
		1);
	// Makes sure the loser's change really is below zero; with a change of exactly 0 the text
	// check would prove nothing.
	ASSERT_LT(concede.GetPrestigeChange(Tag(GBR), Tag(FRA)), CFixedPoint());
	EXPECT_EQ(concede.GetDescription(Tag(FRA), Tag(GBR), false), "Brennish Crown concedes. the Frankmark: 0.0 ");
	EXPECT_EQ(concede.GetDescription(Tag(GBR), Tag(FRA), false), "Frankmark concedes. the Brennish Crown: 0.0 ");
}

TEST_F(CPeaceTest, TermsRoundTripAndReadAsWritten)
{
	CPeaceOffer offer;
	offer.SetDemand(true);
	offer.SetVassal(true);
	offer.SetTreasury(40);
	offer.AddProvince(3);
	offer.AddReleasedVassal(Tag(OST));
	offer.AddReleasedCountry(Tag(VAL));
	offer.AddAnnulledTreaty(Tag(FRA));
	// Copy and original are compared by their written text, which covers flags, gold and the lists
	// in one go.
	CPeaceOffer copy;
	ReadInto(copy, Text(offer));
	EXPECT_EQ(Text(copy), Text(offer));
	EXPECT_TRUE(copy.IsWellFormed());

	CPeaceOffer read;
	ReadInto(read, "annex = no\ntreasury = -7\n");
	EXPECT_FALSE(read.IsAnnex());
	EXPECT_EQ(read.GetTreasury(), -7) << "the reader stores it as it stands";
	EXPECT_TRUE(read.IsWhitePeace(false)) << "a negative treasury is no gold";

	// What a peer or a file names must exist, and a list cannot outgrow the map or the country database.
	const char* malformed[] = {"province = 99\n", "province = -1\n", "country = ZZZ\n", "annul = \"---\"\n",
		"province = 3\nprovince = 3\n", "releasevassal = OST\nreleasevassal = OST\n"};
	// Reading does not reject these texts; the fault shows when IsWellFormed is asked afterwards.
	// Each text gets a fresh offer, so one fault cannot hide behind another.
	for (const char* text : malformed)
	{
		CPeaceOffer bad;
		ReadInto(bad, text);
		EXPECT_FALSE(bad.IsWellFormed()) << text;
	}
}

TEST_F(CPeaceTest, WhitePeaceBetweenLeadersEmptiesTheWarWithoutVictor)
{
	CWar* war = StartWar(FRA, GBR);
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	// An offer without any term is the white peace. Both countries lead their sides, so accepting
	// it ends the whole war; the war object can still be read afterwards.
	CRequestPeaceAction request(Tag(FRA), Tag(GBR), CPeaceOffer(), State()->GetDate());
	EXPECT_TRUE(request.CheckRules());
	Accept(request);
	EXPECT_FALSE(war->HasParticipants());
	EXPECT_FALSE(war->GetVictor().IsValid());
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige);
	EXPECT_FALSE(Country(FRA)->GetFlags().HasFlag("has_won_war"));
	EXPECT_FALSE(Country(FRA)->IsAtWarWith(Tag(GBR)));
}

TEST_F(CPeaceTest, ConcessionAloneSetsVictorPrestigeAndFlag)
{
	CWar* war = StartWar(FRA, GBR);
	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.SetConcede(true);
	// Both values are read before the request is applied, since the gain of 0.1 and the loss of
	// 0.1 are measured against them.
	const CFixedPoint winner = Country(FRA)->GetPrestige();
	const CFixedPoint loser = Country(GBR)->GetPrestige();
	CRequestPeaceAction request(Tag(FRA), Tag(GBR), terms, State()->GetDate());
	Accept(request);
	EXPECT_EQ(war->GetVictor(), Tag(FRA));
	EXPECT_EQ(Country(FRA)->GetPrestige(), winner + CFixedPoint::FromRaw(100));
	EXPECT_EQ(Country(GBR)->GetPrestige(), loser - CFixedPoint::FromRaw(100));
	EXPECT_TRUE(Country(FRA)->GetFlags().HasFlag("has_won_war"));
	EXPECT_EQ(Province(3)->GetOwner(), Tag(GBR));
}

TEST_F(CPeaceTest, SeparatePeaceTakesOnlyTheNonLeaderOut)
{
	CWar* war = StartWar(FRA, GBR);
	// VAL joins as a helper beside FRA. One party to the peace has to lead its side, and here that
	// is GBR.
	war->AddAttacker(Tag(VAL), true);
	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.SetConcede(true);
	CRequestPeaceAction fromHelper(Tag(VAL), Tag(GBR), terms, State()->GetDate());
	EXPECT_TRUE(fromHelper.CheckRules()) << "the recipient leads its side";
	EXPECT_FALSE(CRequestPeaceAction(Tag(VAL), Tag(OST), terms, State()->GetDate()).CheckRules()) << "not at war";
	Accept(fromHelper);
	EXPECT_EQ(war->GetAttackers(), std::vector<CCountryTag>{Tag(FRA)});
	EXPECT_EQ(war->GetDefenders(), std::vector<CCountryTag>{Tag(GBR)});
	EXPECT_TRUE(Country(FRA)->IsAtWarWith(Tag(GBR)));
	EXPECT_FALSE(Country(VAL)->IsAtWarWith(Tag(GBR)));
}

TEST_F(CPeaceTest, DemandedLoneCapitalAnnexesItsOwner)
{
	CWar* war = StartWar(FRA, VAL);
	// Province 4 is all VAL owns. Demanding it leaves the country without land and out of the war,
	// although the offer holds no annexation.
	Occupy(4, FRA);
	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.AddProvince(4);
	CRequestPeaceAction request(Tag(FRA), Tag(VAL), terms, State()->GetDate());
	Accept(request);
	EXPECT_EQ(Province(4)->GetOwner(), Tag(FRA));
	EXPECT_TRUE(Country(VAL)->GetOwnedProvinces().empty());
	EXPECT_TRUE(war->GetDefenders().empty());
	EXPECT_TRUE(Country(FRA)->GetFlags().HasFlag("has_won_war"));
}

TEST_F(CPeaceTest, ComputerWeighsScoreWillAndPrice)
{
	Define(NDiplomacy::PEACE_COST_RELEASE, CFixedPoint(15));
	// GBR also owns the land of province 8 as a city; every country starts fresh in each case.
	Own(GBR, 8);
	Province(8)->SetCity(true, false);
	// One round of the table: the terms FRA demands, who plays FRA, GBR's war exhaustion, the
	// enemy provinces each side holds, and the expected acceptance, 100 for yes and 0 for no.
	struct SCase
	{
		const char* name;
		std::function<void(CPeaceOffer&)> terms;
		bool human;
		int exhaustion;
		std::vector<int> frenchHeld;
		std::vector<int> britishHeld;
		int expected;
	};
	const auto concede = [](CPeaceOffer& offer) { offer.SetConcede(true); };
	const auto vassal = [](CPeaceOffer& offer) { offer.SetVassal(true); };
	// Each refusal has its own cause. Vassalage costs at least 95, and gold on top takes it past
	// 100. Holding province 2, a third of FRA's worth, puts GBR about 33 ahead. The two vassalage
	// rounds with province 3 held differ in nothing but who plays FRA.
	const SCase cases[] = {
		{"a concession from a beaten recipient", concede, false, 25, {3, 8}, {}, 100},
		{"a demand costing over 100", [](CPeaceOffer& offer) { offer.SetVassal(true), offer.SetTreasury(1); }, false, 25,
			{3, 8}, {}, 0},
		{"a recipient ahead by more than 5", concede, false, 34, {}, {2}, 0},
		{"a computer demands more than 10 - S", vassal, false, 25, {3}, {}, 100},
		{"a human may not", vassal, true, 25, {3}, {}, 0},
		{"the capital alone", [](CPeaceOffer& offer) { offer.AddProvince(3); }, false, 25, {3}, {}, 100},
		{"the capital with a release", [](CPeaceOffer& offer) { offer.AddProvince(3), offer.AddReleasedCountry(Tag(NAR)); },
			false, 25, {3}, {}, 0},
	};
	CWar* war = nullptr;
	for (const SCase& c : cases)
	{
		// The previous war has to go and the provinces return to their owners before the next one
		// starts, or its score would leak into this round.
		if (war != nullptr)
			EndWar(*war);
		for (int id : {1, 2, 3, 8})
			Occupy(id, Province(id)->GetOwner().GetIndex());
		war = StartWar(FRA, GBR);
		for (int id : c.frenchHeld)
			Occupy(id, FRA);
		for (int id : c.britishHeld)
			Occupy(id, GBR);
		// The ceiling is raised before the exhaustion is added, so that it leaves room for 25 or
		// 34.
		Country(GBR)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(100));
		// Adds the difference to reach an exact level: from 25 to 34 it adds 9, and from 34 back
		// to 25 it adds -9.
		Country(GBR)->AddWarExhaustion(CFixedPoint(c.exhaustion) - Country(GBR)->GetWarExhaustion());
		State()->SetController(Tag(FRA), FRA, c.human ? CGameState::CONTROLLER_LOCAL_PLAYER : CGameState::CONTROLLER_AI);
		CPeaceOffer terms;
		terms.SetDemand(true);
		c.terms(terms);
		EXPECT_EQ(CRequestPeaceAction(Tag(FRA), Tag(GBR), terms, State()->GetDate()).GetAcceptance(), c.expected)
			<< c.name;
	}
}

TEST_F(CPeaceTest, EvenWarIsRefusedUntilItHasLasted)
{
	Country(GBR)->GetModifier().SetValue(MODIFIER_MAX_WAR_EXHAUSTION, CFixedPoint(100));
	Country(GBR)->AddWarExhaustion(CFixedPoint(34));
	State()->SetDate(CDate::FromString("1697.1.1"));
	CWar* old = StartWar(FRA, GBR);
	// The war begins and has its last action in 1697. Moving the date to 1700 then makes it three
	// years old with nothing happening in it.
	old->SetActionDate(State()->GetDate());
	State()->SetDate(CDate::FromString("1700.1.1"));
	const CRequestPeaceAction white(Tag(FRA), Tag(GBR), CPeaceOffer(), State()->GetDate());
	EXPECT_EQ(white.GetAcceptance(), 100) << "three quiet years";

	// The same request is asked again: acceptance is worked out from the war that stands at the
	// time of the call, not stored when the request was made.
	EndWar(*old);
	StartWar(FRA, GBR);
	EXPECT_EQ(white.GetAcceptance(), 0) << "a war begun today";
}

// The recipient fights on with the heartland the actor has lost, and gives up with the heartland it has lost itself:
// a white peace after three stale years is taken once the recipient's own cores are in other hands.
TEST_F(CPeaceTest, HeartlandLostWeighsOnTheWillToFight)
{
	// The cultures must be loaded before the lookups below can find them by name.
	CultureDatabase::GetInstance()->Load(*ReaderOver("western = { frankish }\nisland = { brennish }\n", "cultures.txt"));
	const auto culture = [](const char* name) { return CultureDatabase::GetInstance()->GetCulture(name); };
	Country(FRA)->SetPrimaryCulture(culture("frankish"));
	Country(GBR)->SetPrimaryCulture(culture("brennish"));
	for (int id : {1, 2})
		Province(id)->SetCulture(culture("frankish"), false);
	for (int id : {3, 4, 8})
		Province(id)->SetCulture(culture("brennish"), false);
	Province(8)->SetCity(true, false);
	Core(GBR, 3);
	State()->SetDate(CDate::FromString("1697.1.1"));
	CWar* war = StartWar(FRA, GBR);
	State()->SetDate(CDate::FromString("1700.1.1"));
	war->SetActionDate(State()->GetDate());
	const CRequestPeaceAction white(Tag(FRA), Tag(GBR), CPeaceOffer(), State()->GetDate());
	ASSERT_EQ(war->GetWarScore(Tag(GBR), Tag(FRA)), 0);
	EXPECT_EQ(Country(FRA)->GetHeartlandLoss(), CFixedPoint());
	EXPECT_EQ(Country(GBR)->GetHeartlandLoss(), CFixedPoint());
	// Taken while GBR has lost none of its heartland, to be compared with the answer after the
	// cores are added. The war score is 0 both times, so the heartland makes the difference.
	const int whole = white.GetAcceptance();
	// Brennish cores on Valdoria's capital and on land nobody owns: three fifths of GBR's heartland lost.
	Core(GBR, 4);
	Core(GBR, 8);
	// Valdoria's capital is worth 2 and province 8 is worth 1, against 2 for GBR's own capital: 3
	// of 5 is 0.6, or 600 raw.
	EXPECT_EQ(Country(GBR)->GetHeartlandLoss(), CFixedPoint::FromRaw(600));
	EXPECT_EQ(whole, 0);
	EXPECT_EQ(white.GetAcceptance(), 100);
	CultureDatabase::DestroyInstance();
}

TEST_F(CPeaceTest, LegalChoicesFollowSidesCoresAndCapitals)
{
	MakeVassal(GBR, OST);
	Country(OST)->SetCapital(5);
	Own(GBR, 8);
	Province(8)->SetCity(true, false);
	Core(VAL, 8);
	Core(FRA, 3);
	StartWar(FRA, GBR);
	CPeaceOffer offer;
	// As a demand, the offer makes GBR the giving side, so the choices below come from GBR and its
	// vassal OST.
	offer.SetDemand(true);
	std::vector<int> provinces;
	offer.GetDemandableProvinces(Tag(FRA), Tag(GBR), provinces);
	EXPECT_EQ(provinces, std::vector<int>{3}) << "FRA's core held by its owner; 8 is neither held nor a core";
	Occupy(8, FRA);
	// The list is emptied so that it holds the second answer alone; the occupied province 8 now
	// joins the core.
	provinces.clear();
	offer.GetDemandableProvinces(Tag(FRA), Tag(GBR), provinces);
	EXPECT_EQ(provinces, (std::vector<int>{3, 8}));
	EXPECT_TRUE(IsCapitalDemandable(*Province(3))) << "GBR keeps another city";
	EXPECT_FALSE(IsCapitalDemandable(*Province(4))) << "VAL's only city, and VAL is nobody's vassal";
	EXPECT_FALSE(IsCapitalDemandable(*Province(1))) << "FRA owns the neighbouring province 2";

	std::vector<CCountryTag> released;
	offer.GetReleasableCountries(Tag(FRA), Tag(GBR), released);
	EXPECT_EQ(released, std::vector<CCountryTag>{Tag(VAL)}) << "the actor's own core is no release";
	std::vector<CCountryTag> vassals;
	offer.GetReleasableVassals(Tag(FRA), Tag(GBR), vassals);
	EXPECT_EQ(vassals, std::vector<CCountryTag>{Tag(OST)});
	offer.AddProvince(5);
	vassals.clear();
	offer.GetReleasableVassals(Tag(FRA), Tag(GBR), vassals);
	EXPECT_TRUE(vassals.empty()) << "its capital is demanded";
	std::vector<CCountryTag> treaties;
	offer.GetAnnullableTreaties(Tag(FRA), Tag(GBR), treaties);
	EXPECT_EQ(treaties, std::vector<CCountryTag>{Tag(FRA)}) << "the coalition partner; the vassal bond is no treaty";
	EXPECT_EQ(offer.GetGivingSide(), (std::vector<CCountryTag>{Tag(GBR), Tag(OST)}));
}

TEST_F(CPeaceTest, ScoreTooltipNamesEachHeldProvince)
{
	CWar* war = StartWar(FRA, GBR);
	Occupy(3, FRA);
	Occupy(2, GBR);
	const int french = Country(FRA)->GetProvinceValueSum();
	const int british = Country(GBR)->GetProvinceValueSum();
	// The sign argument sets the viewpoint, 1 for gains and -1 for losses. Lowfield is worth 1 of
	// FRA's 3, hence -33.3%.
	EXPECT_EQ(CWar::GetOccupationText(Country(FRA)->GetControlledProvinces(), Tag(GBR), war->GetDefenders(), 1, british,
				  french),
		"+100.0%: " + Province(3)->GetName() + "\n");
	EXPECT_EQ(CWar::GetOccupationText(Country(GBR)->GetControlledProvinces(), Tag(FRA), war->GetAttackers(), -1, french,
				  british),
		"-33.3%: Lowfield\n");
	EXPECT_EQ(war->GetBattlesText(1), "");
}

TEST_F(CPeaceTest, RecipientWithoutLandAcceptsTheComputersRequestAtOnce)
{
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	CSession session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CNullIdlerServices idler{&session};
	State()->SetIdler(&idler);
	Country(FRA)->AddEnvoys(0, CFixedPoint(2));
	CWar* war = StartWar(FRA, GBR);
	Occupy(3, FRA);
	CRequestPeaceAction request(Tag(FRA), Tag(GBR), CPeaceOffer(), State()->GetDate());
	// The command passes to the session and takes effect in Update, which puts the request among
	// GBR's diplomatic actions. Showing it posts the answer as another command, so a second Update
	// is needed before the peace applies.
	session.PostCommand(request.MakeCommand().release());
	session.Update();
	ASSERT_EQ(Country(GBR)->GetDiplomaticActions().size(), 1U);
	Country(GBR)->GetDiplomaticActions().front()->ShowRequest(idler);
	session.Update();
	EXPECT_FALSE(war->HasParticipants()) << "the white peace was accepted";
	// Session and idler are locals of this test, so the state must let go of the idler before they
	// are destroyed.
	State()->SetIdler(nullptr);
	CommandRegistryDeleteAll();
}

TEST_F(CPeaceTest, ReleasedNationWithoutLandRisesOnItsCoresAsTheWinnersVassal)
{
	Define(NDiplomacy::PEACE_RELEASE_ANNEXED_RELATION, CFixedPoint(50));
	// The limits of -200 and 200 leave room for the relation change of 50.
	Define(NDiplomacy::RELATION_MIN, CFixedPoint(-200));
	Define(NDiplomacy::RELATION_MAX, CFixedPoint(200));
	Own(GBR, 8);
	Province(8)->SetCity(true, false);
	// NAR owns no land, so this core decides where it rises. Province 8 passes to it while GBR
	// keeps its capital.
	Core(NAR, 8);
	StartWar(FRA, GBR);
	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.AddReleasedCountry(Tag(NAR));
	CRequestPeaceAction request(Tag(FRA), Tag(GBR), terms, State()->GetDate());
	ASSERT_TRUE(request.CheckRules());
	Accept(request);
	EXPECT_EQ(Province(8)->GetOwner(), Tag(NAR));
	EXPECT_EQ(Province(3)->GetOwner(), Tag(GBR));
	EXPECT_TRUE(Country(NAR)->GetRelation(FRA)->IsOverlord()) << "the nation rises as the winner's vassal";
	EXPECT_TRUE(Country(GBR)->GetRelation(NAR)->HasTruce());
	EXPECT_TRUE(Country(NAR)->GetRelation(GBR)->HasTruce());
}

TEST_F(CPeaceTest, BesiegingAnAnnexableCapitalRefusesEveryPeace)
{
	Own(GBR, 8);
	Province(8)->SetCity(true, false);
	StartWar(FRA, GBR);
	Occupy(3, FRA);
	Occupy(8, FRA);
	CPeaceOffer concede;
	concede.SetDemand(true);
	concede.SetConcede(true);
	const CRequestPeaceAction request(Tag(FRA), Tag(GBR), concede, State()->GetDate());
	// The siege matters only if GBR could annex FRA, so this is checked before the refusal is
	// tested.
	ASSERT_TRUE(Country(FRA)->CanBeAnnexed(Tag(GBR)));
	EXPECT_EQ(request.GetAcceptance(), 100) << "beaten, GBR concedes";
	CSiege siege;
	siege.AddAttackerTag(Tag(GBR));
	// Province 1 is FRA's capital. The province keeps a pointer to a local siege, which is why it
	// is cleared again at the end of the test.
	Province(1)->SetSiege(&siege);
	EXPECT_EQ(request.GetAcceptance(), 0) << "GBR besieges the capital of a country it could annex";
	EXPECT_EQ(CRequestPeaceAction(Tag(FRA), Tag(GBR), CPeaceOffer(), State()->GetDate()).GetAcceptance(), 0)
		<< "a white peace too";
	Province(1)->SetSiege(nullptr);
}

TEST_F(CPeaceTest, BattlesCountOnlyBetweenTheLeaders)
{
	CTextDatabase::Create(Texts() + "BATTLE_OF;Battle of $PROVINCE$;\nBATTLES_SCORE;Battles: ;\n", 1);
	CWar* war = StartWar(FRA, GBR);
	war->AddDefender(Tag(VAL), true);
	// Makes a battle with a positive score. Who won decides the sign: 30 won by the attacker and 5
	// lost give 30 - 5 = 25.
	const auto battle = [](const char* name, int score, bool attackerWon) {
		auto result = std::make_unique<CBattleResult>();
		result->SetName(name);
		result->SetScore(CFixedPoint(score));
		result->SetResult(attackerWon);
		return result;
	};
	war->AddBattle(battle("Lowfield", 30, true));
	war->AddBattle(battle("Vale", 5, false));
	EXPECT_EQ(war->GetBattleScore(), 25);
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 25);
	EXPECT_EQ(war->GetWarScore(Tag(GBR), Tag(FRA)), -25);
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(VAL)), 0) << "VAL does not lead its side";
	EXPECT_EQ(war->GetBattlesText(-1), "-30.0%: Battle of Lowfield\n+5.0%: Battle of Vale\n");
	// The battles now add up to 30 - 5 + 30 = 55, and the war score takes 40 of that.
	war->AddBattle(battle("Eastmarch", 30, true));
	EXPECT_EQ(war->GetWarScore(Tag(FRA), Tag(GBR)), 40) << "battles weigh at most 40";
	// Thirteen lost battles bring the sum from 55 to 42, still above the limit, so the single line
	// shows +40.
	for (int count = 0; count < 13; ++count)
		war->AddBattle(battle("Westreach", 1, false));
	EXPECT_EQ(war->GetBattlesText(1), "Battles: +40\n") << "16 battles: one line, clamped";
}
