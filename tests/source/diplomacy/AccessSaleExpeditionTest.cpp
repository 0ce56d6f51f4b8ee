// Military access asked, offered, cancelled and revoked; provinces sold; armies lent, taken and handed back: the
// rules of each action, what it changes on every machine, the buyer's chance, and the actions' text.
#include "../military/MilitaryTestWorld.h"

#include "country/DiplomaticActionFactory.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/DiplomaticRequests.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/OfferMilAccessAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestExpeditionaryForceAction.h"
#include "diplomacy/ReturnExpeditionaryForceAction.h"
#include "diplomacy/SellProvAction.h"
#include "diplomacy/SendExpeditionaryForceAction.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/GameCommands.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Adjacency.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/ExpeditionaryForce.h"
#include "script/Keywords.h"

#include <string>
#include <vector>

namespace
{
// The tests run diplomatic actions in a small world of FRA, GBR, VAL and OST, with FRA as the
// local player. An action is either run in place through Answer or Execute, or posted as a command
// through Send; the test then reads relations, provinces, treasuries and armies. This recorder
// serves as the game state's idler and keeps the type name of each message it is given, so the
// last entry tells what the player heard of the latest action. SetUp installs the idler, message
// types and defines before an action runs, and TearDown takes them out again.
class CExpeditionNewsRecorder : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;
	bool AddLogMessage(const CMessageValue& message) override
	{
		news.push_back(message.GetType()->GetName());
		return true;
	}
	std::vector<std::string> news;
};

class CAccessSaleExpeditionTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		// Two of these texts let the tests tell the vassal and overlord refusals apart, and the
		// first builds the name of a split-off expedition. For other tooltips the tests expect the
		// bare key back, such as MILACCDESC.
		CTextDatabase::Create(Texts() + MilitaryTexts() +
				"EXPEDITIONARY_UNIT;$WHO$ Expedition of $PROVINCE$;\nMILACCDESC_NOPES_OVERLORD;$COUNTRY$ leads us;\n"
				"MILACCDESC_NOPES_VASSAL;$COUNTRY$ follows us;\n",
			1);
		// The registry is global, so it is emptied before the game's commands are registered and
		// again in TearDown.
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		// Each name becomes an entry such as "ACCMILUS = { log = yes }", which asks for the
		// message to be logged. A test that expects a new kind of news needs its name in this
		// list.
		std::string types;
		for (const char* type : {"ACCMILUS", "WEACCMIL", "ACCMILOTHER", "DECMILUS", "WEDECMIL", "DECMILOTHER",
				 "WECANTHEIRMIL", "CANCMILUS", "CANMILOTHE", "OFFACCMILUS", "WEOFFACCMIL", "OFFACCMILOTHER", "OFFDECMILUS",
				 "WEDECOFFMIL", "DECOFFMILOTHER", "WECANMIL", "SELLPROV", "WESELLPROV", "OTHERSELLPROV",
				 "THEYDECLINESELLPROV", "SENTEXPEDITIONUS", "WESENTEXPEDITION", "SENTEXPEDITIONOTHER", "DECEXPEDITIONUS",
				 "WEDECEXPEDITION", "DECEXPEDITIONOTHER", "REQUESTEXPEDITIONUS", "WEREQUESTEXPEDITION",
				 "REQUESTEXPEDITIONOTHER", "RETURNEXPEDITIONUS", "WERETURNEXPEDITION", "RETURNEXPEDITIONOTHER"})
			types += std::string(type) + " = { log = yes }\n";
		CMessageHandler::GetInstance()->ReadMessageTypes(*ReaderOver(types, "messagetypes.txt"));
		State()->SetIdler(&m_Idler);
		State()->SetDate(CDate::FromString("1700.1.10"));
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		for (int country : {FRA, GBR, VAL, OST})
		{
			Country(country)->AddEnvoys(0, CFixedPoint(3));
			for (int other : {FRA, GBR, VAL, OST})
				Country(country)->GetRelation(other)->SetValue(CFixedPoint());
		}
		// The split between player and computer matters to the results: a refusal that involves
		// FRA can cost relation where one between two computer-run countries does not.
		State()->SetController(Tag(FRA), FRA, CGameState::CONTROLLER_LOCAL_PLAYER);
		State()->SetPlayerTag(Tag(FRA));
		// TearDown restores these by position: 0 is the prestige cost, 1 the lowest relation, 2
		// the highest. A define added here needs its own index there.
		m_Defines = {NDiplomacy::SELL_PROVINCE_PRESTIGE_COST, NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX};
		m_OldTrustMax = NDiplomacy::TRUST_MAX;
		NDiplomacy::SELL_PROVINCE_PRESTIGE_COST = CFixedPoint(5);
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		NDiplomacy::TRUST_MAX = 100;
		// The relations are set to 0 again under the range of -200 to 200, so a test can read a
		// change such as +10 or -10 straight from the value.
		for (int country : {FRA, GBR, VAL, OST})
		{
			for (int other : {FRA, GBR, VAL, OST})
				Country(country)->GetRelation(other)->SetValue(CFixedPoint());
		}
	}
	void TearDown() override
	{
		// The defines are global and would otherwise carry this fixture's numbers into later
		// tests.
		NDiplomacy::SELL_PROVINCE_PRESTIGE_COST = m_Defines[0];
		NDiplomacy::RELATION_MIN = m_Defines[1];
		NDiplomacy::RELATION_MAX = m_Defines[2];
		NDiplomacy::TRUST_MAX = m_OldTrustMax;
		// The idler is a member of this fixture, so the game state must let go of it before the
		// fixture is destroyed.
		State()->SetIdler(nullptr);
		CommandRegistryDeleteAll();
		CMessageHandler::DestroyInstance();
		CMilitaryTestWorld::TearDown();
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	static CDate Today() { return State()->GetDate(); }
	// Direction matters. Relation(FRA, VAL) holds FRA's access to VAL's land, while Relation(VAL,
	// FRA) holds VAL's opinion, trust and distrust of FRA. The relation must exist, as the pointer
	// is dereferenced unchecked.
	static CRelation& Relation(int from, int to) { return *Country(from)->GetRelation(to); }

	// The second country becomes the first's vassal; both learn it in their derived data.
	static void MakeVassal(int overlord, int vassal)
	{
		auto* agreement = new CVassalAgreement();
		agreement->Init(Tag(overlord), Tag(vassal), Today());
		State()->GetDiplomacy().AddAgreement(agreement, true);
		agreement->Apply();
		for (int country : {overlord, vassal})
		{
			// The data is marked stale before the update, so that the update takes in the new
			// agreement; the rules checked next depend on it.
			Country(country)->SetCachedDataDirty();
			Country(country)->UpdateCachedData();
		}
	}

	// Posts the action's command and runs it as every machine does.
	void Send(CDiplomaticAction& action)
	{
		// PostCommand takes over the released command, and the effects are there only once Update
		// has run it.
		m_Session.PostCommand(action.MakeCommand().release());
		m_Session.Update();
	}
	// Runs the action with the answer, as the answer's command does on every machine.
	static void Answer(CDiplomaticAction& action, int answer)
	{
		// The answer has to be set before Execute, which acts on it. The rules are not checked
		// here, so a test that relies on them asserts CheckRules itself.
		action.SetAnswer(answer);
		action.Execute();
	}

	// Declared before the idler, which is built with this session's address; members are built in
	// the order of declaration.
	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CExpeditionNewsRecorder m_Idler{&m_Session};

private:
	std::vector<CFixedPoint> m_Defines;
	int m_OldTrustMax = 0;
};
}

// Who may ask whom for access, and what the button says when it may not.
TEST_F(CAccessSaleExpeditionTest, AccessFollowsVassalageWarAndTroops)
{
	// With OST as VAL's vassal, the cases cover an overlord asking its vassal, a vassal asking its
	// overlord, and an outsider asking either of them.
	MakeVassal(VAL, OST);
	struct
	{
		int actor;
		int recipient;
		bool ask;
		bool allowed;
		const char* tooltip;
	} cases[] = {
		{FRA, VAL, true, true, "MILACCDESC"},
		{VAL, OST, true, false, "OST follows us"},
		{OST, VAL, true, false, "Valdoria leads us"},
		{FRA, OST, true, false, "MILACCDESC"},
		{FRA, VAL, false, false, "MILACCDESC"},
	};
	// A refused action does not always explain itself: FRA may not ask the vassal OST, and FRA may
	// not cancel access it does not hold, yet both still show MILACCDESC.
	for (const auto& c : cases)
	{
		const CMilAccessAction action(Tag(c.actor), Tag(c.recipient), Today(), c.ask);
		EXPECT_EQ(action.CheckRules(), c.allowed) << c.actor << " " << c.recipient;
		EXPECT_EQ(action.CanSend(), c.allowed) << c.actor << " " << c.recipient;
		EXPECT_EQ(action.GetTooltip(), c.tooltip) << c.actor << " " << c.recipient;
	}
	EXPECT_FALSE(COfferMilAccessAction(Tag(OST), Tag(VAL), Today(), true).CheckRules()) << "a vassal to its overlord";
	EXPECT_FALSE(COfferMilAccessAction(Tag(FRA), Tag(OST), Today(), true).CheckRules()) << "a vassal at peace with its overlord";
	EXPECT_TRUE(COfferMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).CheckRules());

	// Cancelling needs access and no troops in the other's land.
	Relation(FRA, VAL).SetMilitaryAccess(true);
	// Province 4 is VAL's land, so this army alone blocks the cancellation. Moving it to FRA's
	// province 1 below lifts the block with nothing else changed.
	CArmy* army = RaiseArmy(FRA, 4);
	const CMilAccessAction cancel(Tag(FRA), Tag(VAL), Today(), false);
	EXPECT_FALSE(cancel.CheckRules());
	EXPECT_EQ(cancel.GetTooltip(), "CANCELMILACCDESC_NOPES_TROOPS");
	army->SetLocation(Province(1), false);
	EXPECT_TRUE(cancel.CheckRules());
	EXPECT_EQ(cancel.GetTooltip(), "CANCELMILACCDESC");
	EXPECT_FALSE(CMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).CheckRules()) << "holds access already";

	// The same cancel action passed just above, so its refusal below comes from the war alone. The
	// war also outranks the access FRA already holds when the tooltip is chosen.
	CWar war(Tag(FRA), Tag(VAL));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(VAL));
	EXPECT_FALSE(cancel.CheckRules());
	EXPECT_EQ(CMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).GetTooltip(), "ISATWAR");
	EXPECT_FALSE(COfferMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).CheckRules());
	// FRA is taken out before the local war object goes out of scope.
	war.RemoveAttacker(Tag(FRA));
}

// A grant opens the granter and its vassals to the receiver and the receiver's vassals; a cancellation closes the
// same pairs. The receiver's vassals never enter the granter's own land.
TEST_F(CAccessSaleExpeditionTest, GrantAndCancelReachTheVassalsOfBothSides)
{
	MakeVassal(VAL, OST);
	MakeVassal(FRA, GBR);
	CMilAccessAction request(Tag(FRA), Tag(VAL), Today(), true);
	Answer(request, CDiplomaticAction::ANSWER_ACCEPTED);
	const auto access = [] {
		// The five entries are FRA into VAL, FRA into OST, GBR into OST, GBR into VAL, and VAL
		// into FRA. The grant sets the first three; the fourth stays false because GBR is only the
		// receiver's vassal, and the fifth because access runs one way.
		return std::vector<bool>{Relation(FRA, VAL).HasMilitaryAccess(), Relation(FRA, OST).HasMilitaryAccess(),
			Relation(GBR, OST).HasMilitaryAccess(), Relation(GBR, VAL).HasMilitaryAccess(),
			Relation(VAL, FRA).HasMilitaryAccess()};
	};
	EXPECT_EQ(access(), (std::vector<bool>{true, true, true, false, false}));
	EXPECT_EQ(Relation(VAL, FRA).GetValue(), CFixedPoint(10));
	EXPECT_EQ(m_Idler.news.back(), "ACCMILUS");

	CMilAccessAction cancel(Tag(FRA), Tag(VAL), Today(), false);
	ASSERT_TRUE(cancel.CheckRules());
	cancel.Execute();
	EXPECT_EQ(access(), (std::vector<bool>(5, false)));
	// The grant had raised VAL's opinion from 0 to 10, so ending at -10 means the cancellation
	// takes 20 and adds one point of distrust.
	EXPECT_EQ(Relation(VAL, FRA).GetValue(), CFixedPoint(-10));
	EXPECT_EQ(Relation(VAL, FRA).GetDistrust(), 1);
	EXPECT_EQ(m_Idler.news.back(), "WECANTHEIRMIL");

	// The offer opens the actor's land to the recipient.
	COfferMilAccessAction offer(Tag(VAL), Tag(FRA), Today(), true);
	// Actor and recipient are swapped against the request above: VAL now acts, yet the same three
	// pairs open.
	Answer(offer, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(access(), (std::vector<bool>{true, true, true, false, false}));
	EXPECT_EQ(m_Idler.news.back(), "WEOFFACCMIL");
	COfferMilAccessAction revoke(Tag(VAL), Tag(FRA), Today(), false);
	ASSERT_TRUE(revoke.CheckRules());
	EXPECT_EQ(revoke.GetTooltip(), "REVOKEMILACCTITLE");
	revoke.Execute();
	EXPECT_EQ(access(), (std::vector<bool>(5, false)));
}

// A request travels to a computer-run country, is answered and runs again with its answer on every machine.
TEST_F(CAccessSaleExpeditionTest, AccessRequestGoesThroughTheRequestCycle)
{
	// Sending only places the request in VAL's list of diplomatic actions; the access flag stays
	// false until an answer has been run.
	CMilAccessAction request(Tag(FRA), Tag(VAL), Today(), true);
	ASSERT_TRUE(request.CanSend());
	Send(request);
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1U);
	EXPECT_FALSE(Relation(FRA, VAL).HasMilitaryAccess()) << "nothing changes before the answer";
	State()->SetTutorial(true);
	NDiplomaticRequests::AnswerForTutorial();
	// A second Update is needed to run the answer, and the access is looked at only after it.
	m_Session.Update();
	EXPECT_TRUE(Relation(FRA, VAL).HasMilitaryAccess());
	EXPECT_EQ(m_Idler.news.back(), "ACCMILUS");
}

// Refusals cost relation, except a refused request between two computer-run countries; a computer's refused
// request is remembered, so that it does not ask a player again at once.
TEST_F(CAccessSaleExpeditionTest, DeclinedAccessCostsRelationAndIsRemembered)
{
	// GBR and VAL are both computer-run, so this refusal leaves the opinion at 0. The news is of
	// the OTHER kind because FRA is neither side.
	CMilAccessAction betweenComputers(Tag(GBR), Tag(VAL), Today(), true);
	Answer(betweenComputers, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(Relation(VAL, GBR).GetValue(), CFixedPoint());
	EXPECT_EQ(m_Idler.news.back(), "DECMILOTHER");
	// An offer is treated differently from a request: refusing it costs 10 even between two
	// computer-run countries.
	COfferMilAccessAction offerBetweenComputers(Tag(GBR), Tag(VAL), Today(), true);
	Answer(offerBetweenComputers, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(Relation(VAL, GBR).GetValue(), CFixedPoint(-10));

	// The list of remembered requests is indexed by country, so it needs one place per country
	// before the entry for FRA can be written and read.
	Country(GBR)->GetCountryAI().InitRecentRequests(static_cast<int>(CountryDatabase::GetInstance()->GetCount()));
	CMilAccessAction toPlayer(Tag(GBR), Tag(FRA), Today(), true);
	Answer(toPlayer, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(Relation(FRA, GBR).GetValue(), CFixedPoint(-10));
	const auto& recent = Country(GBR)->GetCountryAI().GetRecentRequests(CCountryAI::RECENT_ACCESS);
	// The first number is the current day counted in whole days from CDate::YEAR_ZERO, hours
	// divided by 24; 49 hours would give 2.
	EXPECT_EQ(recent[FRA], std::make_pair((Today().GetHours() - CDate::YEAR_ZERO) / 24, 0));
	EXPECT_EQ(m_Idler.news.back(), "WEDECMIL");
}

// The recipient's chance of granting access, relative to a plain request at relation 0 between unrelated countries.
TEST_F(CAccessSaleExpeditionTest, AccessChancesFollowRelationTrustAndSize)
{
	// A new action is built at each call, so the chance follows whatever the relation and
	// provinces are at that moment.
	const auto chance = [] { return CMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).GetAcceptance(); };
	const auto offered = [] { return COfferMilAccessAction(Tag(FRA), Tag(VAL), Today(), true).GetAcceptance(); };
	// Later checks compare against these two starting chances, which keeps the constant parts of
	// the formula out of the expected numbers.
	const int base = chance();
	const int baseOffer = offered();
	struct
	{
		int value;
		// Three points of trust add 6 and one of distrust takes 10, so the last case ends 4 below
		// the base for request and offer alike.
		int trust;
		int distrust;
		// A request does not grow evenly with relation: 200 adds 65, 100 adds only 5, and -100
		// takes nothing away.
		int request;
		// An offer moves by a quarter of the relation: 200 gives 50, 100 gives 25 and -100 gives
		// -25.
		int offer;
	} cases[] = {
		{200, 0, 0, 50 + 15, 50},
		{100, 0, 0, 0 + 5, 25},
		{-100, 0, 0, 0, -25},
		{0, 3, 1, 6 - 10, 6 - 10},
	};
	for (const auto& c : cases)
	{
		// The side that decides is VAL, so its view of FRA is changed and not the reverse.
		CRelation& relation = Relation(VAL, FRA);
		relation.SetValue(CFixedPoint(c.value));
		relation.SetTrust(c.trust);
		relation.SetDistrust(c.distrust);
		EXPECT_EQ(chance() - base, c.request) << c.value;
		EXPECT_EQ(offered() - baseOffer, c.offer) << c.value;
	}
	// Back to the starting relation, so the next difference shows the effect of size alone.
	Relation(VAL, FRA).SetTrust(0);
	Relation(VAL, FRA).SetDistrust(0);
	Relation(VAL, FRA).SetValue(CFixedPoint());
	// A small recipient asked by a country twice its size or more.
	Country(FRA)->AddOwnedProvince(8);
	// With provinces 8 and 6 added, FRA is large enough beside VAL for 5 more points. Both are
	// taken away again before the war case.
	Country(FRA)->AddOwnedProvince(6);
	EXPECT_EQ(chance() - base, 5);
	Country(FRA)->RemoveOwnedProvince(8);
	Country(FRA)->RemoveOwnedProvince(6);
	// The overlord of the recipient at war with the asker.
	MakeVassal(OST, VAL);
	CWar war(Tag(FRA), Tag(OST));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(OST));
	// This is the chance itself, not a difference from the base: war with the overlord rules out a
	// grant.
	EXPECT_EQ(chance(), 0);
	war.RemoveAttacker(Tag(FRA));
}

// A sale needs peace and a province the seller owns and holds, on the map.
TEST_F(CAccessSaleExpeditionTest, SaleNeedsPeaceAndAProvinceTheSellerHolds)
{
	struct
	{
		// Province 2 is FRA's own and 3 is not, while -1 and 99 name no province; the rule must
		// refuse those two without looking one up.
		int province;
		bool allowed;
	} cases[] = {{2, true}, {3, false}, {-1, false}, {99, false}};
	for (const auto& c : cases)
		EXPECT_EQ(CSellProvAction(Tag(FRA), Tag(GBR), Today(), 10, c.province).CheckRules(), c.allowed) << c.province;
	// Province 2 passed at a price of 10, so only the price can cause this refusal.
	EXPECT_FALSE(CSellProvAction(Tag(FRA), Tag(GBR), Today(), 3000000, 2).CheckRules()) << "more money than a treasury holds";
	// Only the controller changes and FRA remains the owner, which shows that owning the province
	// is not enough. Control goes back to FRA below, so the last check fails for the war alone.
	Province(2)->SetController(Tag(VAL), Today(), false);
	EXPECT_FALSE(CSellProvAction(Tag(FRA), Tag(GBR), Today(), 10, 2).CheckRules()) << "occupied";
	Province(2)->SetController(Tag(FRA), Today(), false);
	CWar war(Tag(FRA), Tag(OST));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(OST));
	EXPECT_FALSE(CSellProvAction(Tag(FRA), Tag(GBR), Today(), 10, 2).CheckRules()) << "at war with a third country";
	war.RemoveAttacker(Tag(FRA));
}

// The buyer's chance: a neighbour takes a gift at once, a province out of reach carries -99 points, the buyer's own
// core weighs for it, and a buyer in debt below the price never buys.
TEST_F(CAccessSaleExpeditionTest, BuyersChanceWeighsBorderCoreAndMoney)
{
	// Joins province 2 to GBR's province 3 and so makes GBR the neighbour among the three buyers.
	Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 3));
	// Equal treasuries above the price of 10 keep money out of the differences taken below.
	for (int buyer : {GBR, VAL, OST})
		Country(buyer)->SetTreasury(CFixedPoint(100));
	const auto chance = [](int buyer, int price) { return CSellProvAction(Tag(FRA), Tag(buyer), Today(), price, 2).GetAcceptance(); };
	EXPECT_EQ(chance(GBR, 0), 100);
	// Subtracting two buyers' chances cancels what they share. GBR has 10 for its border and OST
	// carries -99, so GBR stands 109 higher.
	EXPECT_EQ(chance(GBR, 10) - chance(OST, 10), 10 + 99) << "bordering against out of reach";
	// VAL stands 119 above OST: 20 for its core on the province and 99 for the penalty that weighs
	// on OST.
	EXPECT_EQ(chance(VAL, 10) - chance(OST, 10), 20 + 99) << "the buyer's core, out of reach";
	Country(OST)->GetCountryAI().AddConquerWish(2, 60);
	// The wish adds 30 to OST, which still carries -99, while GBR keeps its 10: 30 - 99 - 10 =
	// -79.
	EXPECT_EQ(chance(OST, 10) - chance(GBR, 10), 30 - 10 - 99) << "the buyer wants the province";
	Country(GBR)->SetTreasury(CFixedPoint(-5));
	// GBR now has -5 against a price of 10, and the chance drops to 0 whatever the border adds. At
	// a price of 0 the debt does not matter.
	EXPECT_EQ(chance(GBR, 10), 0);
	EXPECT_EQ(chance(GBR, 0), 100) << "a gift costs nothing";
}

// An accepted sale moves the province, its price and the seller's core and prestige; a refusal tells the seller.
TEST_F(CAccessSaleExpeditionTest, AcceptedSaleMovesProvinceMoneyAndCore)
{
	Country(FRA)->AddPrestige(CFixedPoint(20));
	// Read back after the gain, so the check below depends only on the loss from the sale.
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	Country(FRA)->SetTreasury(CFixedPoint(50));
	Country(GBR)->SetTreasury(CFixedPoint(5));
	CSellProvAction declined(Tag(FRA), Tag(GBR), Today(), 30, 2);
	Answer(declined, CDiplomaticAction::ANSWER_DECLINED);
	// The whole list is compared, so the refusal must have produced exactly one message.
	EXPECT_EQ(m_Idler.news, std::vector<std::string>{"THEYDECLINESELLPROV"});
	EXPECT_EQ(Province(2)->GetOwner(), Tag(FRA));
	// Only the player's seat changes; the same refusal is run again and the count must stay at 1.
	State()->SetPlayerTag(Tag(OST));
	Answer(declined, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(m_Idler.news.size(), 1U) << "only the seller's player hears of a refusal";
	State()->SetPlayerTag(Tag(FRA));

	CSellProvAction sale(Tag(FRA), Tag(GBR), Today(), 30, 2);
	Answer(sale, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(Province(2)->GetOwner(), Tag(GBR));
	EXPECT_EQ(Province(2)->GetController(), Tag(GBR));
	EXPECT_FALSE(Province(2)->IsCoreOf(Tag(FRA)));
	// The sale takes away the seller's core only; VAL's core on the same province survives the
	// change of owner.
	EXPECT_TRUE(Province(2)->IsCoreOf(Tag(VAL)));
	// The price of 30 moves in full: FRA goes from 50 to 80 and GBR from 5 to -25.
	EXPECT_EQ(Country(FRA)->GetTreasury(), CFixedPoint(80));
	EXPECT_EQ(Country(GBR)->GetTreasury(), CFixedPoint(-25)) << "the buyer pays what it does not have";
	// The loss of 5 is the SELL_PROVINCE_PRESTIGE_COST set in SetUp.
	EXPECT_EQ(Country(FRA)->GetPrestige(), prestige - CFixedPoint(5));
	EXPECT_EQ(m_Idler.news.back(), "WESELLPROV");
}

// The offer keeps its province and price through the command's text, as another machine reads it.
TEST_F(CAccessSaleExpeditionTest, ActionsKeepTheirTermsThroughTheCommandText)
{
	CArmy* army = RaiseArmy(FRA, 1);
	// The order matters: the checks after the loop take the action at index 3 to be the sent
	// expedition.
	std::vector<std::unique_ptr<CDiplomaticAction>> actions;
	actions.push_back(std::make_unique<CSellProvAction>(Tag(FRA), Tag(GBR), Today(), 30, 2));
	actions.push_back(std::make_unique<CMilAccessAction>(Tag(FRA), Tag(VAL), Today(), false));
	actions.push_back(std::make_unique<COfferMilAccessAction>(Tag(FRA), Tag(VAL), Today(), true));
	actions.push_back(std::make_unique<CSendExpeditionaryForceAction>(Tag(FRA), Tag(GBR), Today(), army));
	actions.push_back(std::make_unique<CRequestExpeditionaryForceAction>(Tag(FRA), Tag(VAL), Today(), army));
	actions.push_back(std::make_unique<CReturnExpeditionaryForceAction>(Tag(FRA), Tag(GBR), Today(), army));
	for (const auto& action : actions)
	{
		CMemoryWriter writer;
		WriteCommand(writer.Writer(), *action->MakeCommand());
		// The command is rebuilt from the written text alone, so a term that is not written or not
		// read back shows up as a difference. The null check must come before the dereference.
		std::unique_ptr<CCommand> read(ReadCommand(*ReaderOver(writer.Bytes(), "packet.txt")));
		ASSERT_NE(read, nullptr) << writer.Bytes();
		const CDiplomaticAction& copy = dynamic_cast<CDiplomaticActionCommand&>(*read).GetAction();
		EXPECT_EQ(copy.GetType(), action->GetType());
		EXPECT_TRUE(copy.HasSameTerms(*action)) << writer.Bytes();
	}
	// A blank action is what a reader fills in. Its province of -1 is one the sale's rules refuse,
	// so an offer read without a province cannot pass as a sale.
	const std::unique_ptr<CDiplomaticAction> blank = CreateOwnedDiplomaticAction(KEYWORD_SELLPROV);
	EXPECT_EQ(dynamic_cast<const CSellProvAction&>(*blank).GetProvince(), -1) << "a blank offer names no province";
	const auto* send = dynamic_cast<const CSendExpeditionaryForceAction*>(actions[3].get());
	// The army is found again through the reference the action keeps, not through a stored
	// pointer.
	EXPECT_EQ(send->FindUnit(), army);
	EXPECT_NE(WrittenMembers(*send).find("unit"), std::string::npos);
}

// Sent armies go whole when they hold only the sender's regiments, and split by country when they hold others.
TEST_F(CAccessSaleExpeditionTest, SentArmyGoesWholeOrSplitsByCountry)
{
	CArmy* own = RaiseArmy(FRA, 1, {"line", "line"});
	CSendExpeditionaryForceAction whole(Tag(FRA), Tag(GBR), Today(), own);
	ASSERT_TRUE(whole.CheckRules());
	EXPECT_TRUE(whole.CanSend());
	EXPECT_EQ(whole.GetAcceptance(), 100);
	Answer(whole, CDiplomaticAction::ANSWER_ACCEPTED);
	// The army object itself changes country here; no second army is made, unlike in the mixed
	// case below.
	EXPECT_EQ(own->GetCountry(), Tag(GBR));
	EXPECT_EQ(m_Idler.news.back(), "SENTEXPEDITIONUS");

	CArmy* mixed = RaiseArmy(FRA, 1, {"line", "line", "line"});
	// One regiment of a third country is enough to make the army mixed.
	mixed->GetSubUnits()[2]->SetCountry(Tag(VAL));
	CSendExpeditionaryForceAction split(Tag(FRA), Tag(GBR), Today(), mixed);
	Answer(split, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(mixed->GetCountry(), Tag(FRA));
	EXPECT_EQ(mixed->GetNumSubUnits(), 1) << "the third country's regiment stays";
	// The split-off army is the newest unit of GBR and so stands at the tail of its list. Of three
	// regiments, FRA's two go and VAL's one stays.
	const CUnit* expedition = Country(GBR)->GetUnits().GetTail()->m_Value;
	EXPECT_EQ(expedition->GetNumSubUnits(), 2);
	// Filled from the EXPEDITIONARY_UNIT text given in SetUp: the sender's adjective and the name
	// of the province where the army stood.
	EXPECT_EQ(expedition->GetName(), Tag(FRA).GetAdjective() + " Expedition of " + Province(1)->GetName());

	// Declined: the news only. An army that died before the answer: nothing at all.
	CArmy* offered = RaiseArmy(FRA, 1);
	CSendExpeditionaryForceAction refused(Tag(FRA), Tag(GBR), Today(), offered);
	Answer(refused, CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_EQ(offered->GetCountry(), Tag(FRA));
	EXPECT_EQ(m_Idler.news.back(), "DECEXPEDITIONUS");
	// Counted before the army is deleted, so an accepted answer that finds no army must leave the
	// number unchanged.
	const std::size_t heard = m_Idler.news.size();
	Delete(offered);
	// Run with acceptance on purpose: the action looks its army up by reference, finds none and
	// must do nothing, although the answer was yes.
	Answer(refused, CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_EQ(m_Idler.news.size(), heard);
	EXPECT_FALSE(refused.CheckRules());
	EXPECT_EQ(refused.GetDescription(), "SENDEXPEDITIONDESC_NOUNIT");

	// Only to a coalition partner.
	EXPECT_FALSE(CSendExpeditionaryForceAction(Tag(FRA), Tag(VAL), Today(), mixed).CheckRules());
	EXPECT_FALSE(CSendExpeditionaryForceAction(Tag(FRA), Tag(VAL), Today(), mixed).CanSend());
}

// A reference that names a regiment, not an army, names no army.
TEST_F(CAccessSaleExpeditionTest, AReferenceToARegimentIsNoArmy)
{
	CArmy* army = RaiseArmy(FRA, 1);
	const CSubUnit* regiment = army->GetSubUnits()[0];
	auto action = CreateOwnedDiplomaticAction(KEYWORD_SEND_EXPEDITIONARY_FORCE);
	// The text starts inside the action's block, after the opening brace, and the last brace
	// closes it. Its unit carries the id and type of a regiment, which the constructor, taking an
	// army, could not express.
	const std::string text = "unit = { id = " + std::to_string(regiment->GetPair().id) +
		" type = " + std::to_string(regiment->GetPair().type) + " }\nactor = FRA\noriginal = FRA\nrecipient = GBR\n}\n";
	action->Read(*ReaderOver(text, "packet.txt"));
	const auto& send = dynamic_cast<const CSendExpeditionaryForceAction&>(*action);
	// Reading keeps the pair as it stands; it is the lookup that turns it down, and CheckRules
	// then fails because there is no army.
	EXPECT_EQ(send.GetUnitReference().GetPair(), regiment->GetPair());
	EXPECT_EQ(send.FindUnit(), nullptr);
	EXPECT_FALSE(send.CheckRules());
}

// A return hands back only the recipient's regiments; a request takes a vassal's army at once, without asking.
TEST_F(CAccessSaleExpeditionTest, ReturnAndRequestMoveArmiesAtOnce)
{
	CArmy* held = RaiseArmy(GBR, 3, {"line", "line", "line"});
	// GBR's army now holds one regiment of FRA's, which is what allows a return to FRA.
	held->GetSubUnits()[0]->SetCountry(Tag(FRA));
	CReturnExpeditionaryForceAction giveBack(Tag(GBR), Tag(FRA), Today(), held);
	ASSERT_TRUE(giveBack.CheckRules());
	EXPECT_TRUE(giveBack.CanSend());
	EXPECT_FALSE(giveBack.NeedsAnswer());
	// No answer is awaited, so the action is executed directly with none set.
	giveBack.Execute();
	// Of three regiments, two stay with GBR and the single one of FRA's goes into a new army at
	// the tail of FRA's units.
	EXPECT_EQ(held->GetNumSubUnits(), 2);
	EXPECT_EQ(held->GetCountry(), Tag(GBR));
	const CUnit* returned = Country(FRA)->GetUnits().GetTail()->m_Value;
	EXPECT_EQ(returned->GetNumSubUnits(), 1);
	EXPECT_EQ(returned->GetSubUnits()[0]->GetCountry(), Tag(FRA));
	EXPECT_EQ(m_Idler.news.back(), "WERETURNEXPEDITION");
	EXPECT_FALSE(CReturnExpeditionaryForceAction(Tag(GBR), Tag(FRA), Today(), held).CheckRules()) << "none left";

	CArmy* vassalArmy = RaiseArmy(VAL, 4, {"line"});
	// Asked before the vassalage is made, so the tooltip names the missing tie as the reason.
	EXPECT_EQ(CRequestExpeditionaryForceAction(Tag(FRA), Tag(VAL), Today(), vassalArmy).GetTooltip(),
		"NO_REQUEST_EXPEDITION_DESC_NOT_SATEL");
	MakeVassal(FRA, VAL);
	CRequestExpeditionaryForceAction request(Tag(FRA), Tag(VAL), Today(), vassalArmy);
	ASSERT_TRUE(request.CanSend());
	EXPECT_EQ(request.GetTooltip(), "REQUEST_EXPEDITION_DESC");
	// Goes through the session to show that one Update both runs the command and moves the army,
	// with no round of answering.
	Send(request);
	EXPECT_EQ(vassalArmy->GetCountry(), Tag(FRA));
	// The action is still put in VAL's list, so its presence there does not mean that it waits;
	// NeedsAnswer tells the two apart.
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1U);
	EXPECT_FALSE(Country(VAL)->GetDiplomaticActions().front()->NeedsAnswer()) << "nothing waits for an answer";
	EXPECT_EQ(m_Idler.news.back(), "REQUESTEXPEDITIONUS");
}
