// Diplomatic actions through their command: diplomats, the request cycle with its open requests and answers, who may
// send what, guarantees, and actions kept in saved pending lists and commands.
#include "DiplomacyTestWorld.h"

#include "country/DiplomaticActionFactory.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/CoalitionPromoteAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/JoinWarAction.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/DecreaseRelationAction.h"
#include "diplomacy/DiplomaticRequests.h"
#include "diplomacy/GuaranteeAction.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/IncreaseRelationAction.h"
#include "diplomacy/InsultAction.h"
#include "diplomacy/PlaceholderAction.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "diplomacy/WarSubsidyAction.h"
#include "gamestate/GameCommands.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "script/Keywords.h"

#include <algorithm>
#include <functional>
#include "script/Keywords.h"

namespace
{
// A request that needs an answer while unanswered, with the acceptance chance the test gives it; its answers only
// count how often they ran.
class CTestRequest : public CDiplomaticAction
{
public:
	// Used by the makers when an action is read from text, so a request read back has the chance
	// 50 whatever it had before.
	explicit CTestRequest(int type = KEYWORD_ALLIANCEACTION) : m_Acceptance(50), m_Type(type) {}
	CTestRequest(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, int acceptance = 50)
		: CDiplomaticAction(actor, recipient, date), m_Acceptance(acceptance), m_Type(KEYWORD_ALLIANCEACTION)
	{
	}
	// The answer is the index: an unanswered request counts in slot 0, and the accepted and
	// declined ones have their own slots.
	void Execute() override { ++s_Executed[GetAnswer()]; }
	std::string GetTooltip() const override { return std::string(); }
	std::string GetDescription() const override { return std::string(); }
	// Asks only for two countries, so a test that sees a request refused is seeing a check made
	// outside the action.
	bool CheckRules() const override { return HasTwoCountries(); }
	int GetType() const override { return m_Type; }
	std::unique_ptr<CDiplomaticAction> Clone() const override { return std::make_unique<CTestRequest>(*this); }
	int GetAcceptance() const override { return m_Acceptance; }
	// Once an answer is set the same object counts as a one-way message, which is why a returned
	// answer is not asked about again.
	bool NeedsAnswer() const override { return GetAnswer() == ANSWER_PENDING; }
	const char* GetNameKey() const override { return "TESTREQ"; }

	// Static because the object that runs is usually a clone or one read from text, not the one
	// the test holds. The counts outlive a test, so SetUp clears them.
	static inline int s_Executed[3] = {0, 0, 0};

	// The acceptance chance is the test's own: it is not written.
	static std::unique_ptr<CDiplomaticAction> Make() { return std::make_unique<CTestRequest>(); }
	// A maker is registered as a plain function without arguments, so the type has to be part of
	// the function itself; each keyword gets its own instance.
	template <int Type>
	static std::unique_ptr<CDiplomaticAction> MakeOf()
	{
		return std::make_unique<CTestRequest>(Type);
	}

private:
	int m_Acceptance;
	int m_Type;
};

// Adds to the news recorder the requests that would open a dialog for the local player, and keeps
// them alive for the test to inspect.
class CRequestRecorder : public CNewsRecorder
{
public:
	using CNewsRecorder::CNewsRecorder;
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override { requests.push_back(std::move(request)); }
	std::vector<std::unique_ptr<CDiplomaticAction>> requests;
};

// Close to CDiplomacyTestWorld, but the base world's coalition of FRA and GBR stays, NAR gets
// neither land nor diplomats, and requests under the alliance keyword are test requests.
class CDiplomaticActionTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		// Only the news of declarations, guarantees and war subsidies is set up, since these are
		// the kinds the tests compare.
		auto types = ReaderOver("WEDECLWAR = { log = yes }\nDECLWAR = { log = yes }\nDECLWAROTHER = { log = yes }\n"
								"WEGUARAT = { log = yes }\nGUARATOUS = { log = yes }\nGUARATOOTHER = { log = yes }\n"
								"WARSUBSIDIES = { log = yes }\nWEWARSUBSIDIES = { log = yes }\n"
								"OTHERWARSUBSIDIES = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
		State()->SetIdler(&m_Idler);
		State()->SetDate(Day("1700.1.10"));
		for (int country : {FRA, GBR, VAL, OST})
			Country(country)->AddEnvoys(0, CFixedPoint(3));
		State()->SetController(Tag(FRA), FRA, CGameState::CONTROLLER_LOCAL_PLAYER);
		State()->SetPlayerTag(Tag(FRA));
		for (int& count : CTestRequest::s_Executed)
			count = 0;
		// From here on a block under the alliance keyword is read as a CTestRequest, and offered
		// actions of that kind are built as one.
		RegisterDiplomaticActionMaker(KEYWORD_ALLIANCEACTION, &CTestRequest::Make);
		Define(NDiplomacy::RELATION_MIN, CFixedPoint(-200));
		Define(NDiplomacy::RELATION_MAX, CFixedPoint(200));
		Define(NDiplomacy::TRUST_MAX, 100);
		Define(NDiplomacy::TRUCE_MONTHS, 60);
		Define(NDiplomacy::INSULT_RELATION_CHANGE, -50);
		Define(NDiplomacy::INSULT_PRESTIGE_COST, CFixedPoint(2));
		Define(NDiplomacy::INCREASE_RELATION_COST, CFixedPoint(25));
		Define(NDiplomacy::INCREASE_RELATION_MONTHS, 6);
		Define(NDiplomacy::DECREASE_RELATION_COST, CFixedPoint(10));
		Define(NDiplomacy::DECREASE_RELATION_MONTHS, 6);
		// Both directions of each pair go to zero, so expected values can be read as plain
		// changes: an insult of -50 ends at -50.
		for (int first : {FRA, GBR, VAL, OST})
		{
			for (int second : {FRA, GBR, VAL, OST})
				Country(first)->GetRelation(second)->SetValue(CFixedPoint());
		}
		State()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		State()->SetController(Tag(FRA), FRA, CGameState::CONTROLLER_LOCAL_PLAYER);
	}
	void TearDown() override
	{
		// The maker table outlives the fixture; without this a later test would still get test
		// requests.
		RegisterDiplomaticActionMaker(KEYWORD_ALLIANCEACTION, nullptr);
		// Newest first, so that a define changed more than once ends with the value it had before
		// SetUp.
		for (auto restore = m_Restores.rbegin(); restore != m_Restores.rend(); ++restore)
			(*restore)();
		// m_Idler dies with the fixture, so the state must let go of it first.
		State()->SetIdler(nullptr);
		CommandRegistryDeleteAll();
		CMessageHandler::DestroyInstance();
		CScriptTestWorld::TearDown();
	}

	static CGameState* State() { return CGameState::GetInstance(); }
	static CDate Day(const char* text) { return CDate::FromString(text); }
	// Moves the game date only. A negative count goes back in time, which the mission test uses.
	void PassHours(int hours)
	{
		CDate date = State()->GetDate();
		date.AddHours(hours);
		State()->SetDate(date);
	}
	// Posts the action's command and runs it as every machine does.
	void Send(CDiplomaticAction& action)
	{
		// Ownership of the command passes to the session here; the action stays with the caller
		// and can be sent again.
		m_Session.PostCommand(action.MakeCommand().release());
		m_Session.Update();
	}
	// Asks a throwaway command without posting it, so nothing runs and no diplomat is spent.
	static bool IsValid(CDiplomaticAction& action) { return action.MakeCommand()->IsValid(); }

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CRequestRecorder m_Idler{&m_Session};

private:
	// Sets a define for the test; the old value comes back when it ends.
	template <class T>
	void Define(T& define, T value)
	{
		// The old value is copied into the closure before the assignment below overwrites it.
		m_Restores.push_back([&define, old = define] { define = old; });
		define = value;
	}

	std::vector<std::function<void()>> m_Restores;
};
}

// Follows one diplomat from FRA to VAL: what the guarantee changes on both sides, what it blocks
// meanwhile, and which news the player gets as sender and as bystander.
TEST_F(CDiplomaticActionTest, GuaranteeSpendsADiplomatAndBlocksTheNextRequestForAWeek)
{
	const CFixedPoint before = Country(FRA)->GetRelation(VAL)->GetValue();
	CGuaranteeAction guarantee(Tag(FRA), Tag(VAL), State()->GetDate());
	EXPECT_TRUE(guarantee.CanSend());
	Send(guarantee);

	EXPECT_TRUE(Country(FRA)->GetRelation(VAL)->IsGuaranteeing());
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->IsGuaranteedBy());
	// Relations started at zero, so the guarantee takes VAL's view of FRA to 10.
	EXPECT_EQ(Country(VAL)->GetRelation(FRA)->GetValue(), before + CFixedPoint(10));
	EXPECT_EQ(Country(FRA)->GetEnvoys(0), CFixedPoint(2));
	EXPECT_TRUE(Country(FRA)->IsDiplomatEnRoute(VAL));
	EXPECT_EQ(m_Idler.news, std::vector<std::string>{"WEGUARAT"});

	// The tooltips of both sides, and a guarantee back is against the rules.
	EXPECT_EQ(CGuaranteeAction(Tag(FRA), Tag(VAL), State()->GetDate()).GetTooltip(), "HASGUARANT");
	// The existing guarantee is seen from the other side here, so the tooltip differs and the
	// rules themselves refuse, not just the sending.
	CGuaranteeAction back(Tag(VAL), Tag(FRA), State()->GetDate());
	EXPECT_EQ(back.GetTooltip(), "THEYGUARANT");
	EXPECT_FALSE(back.CheckRules());
	EXPECT_FALSE(back.CanSend());

	// Any new request to the same country waits for the diplomat; an answer does not.
	Country(VAL)->SetAtWar(true);
	// The action's own rules pass with VAL at war, yet the command is refused: the diplomat under
	// way is checked by the command's validity, not by CheckRules.
	CWarSubsidyAction subsidies(Tag(FRA), Tag(VAL), State()->GetDate(), true, 3, CFixedPoint(2));
	EXPECT_TRUE(subsidies.CheckRules());
	EXPECT_FALSE(IsValid(subsidies));
	EXPECT_EQ(subsidies.GetTooltip().substr(0, 7), "ENROUTE");
	// 168 hours are exactly seven days, from 10 to 17 January, and the request is still refused;
	// another 24 hours free it on the 18th.
	PassHours(168);
	EXPECT_FALSE(IsValid(subsidies)) << "the diplomat arrives at the end of the seventh day";
	PassHours(24);
	EXPECT_TRUE(IsValid(subsidies));
	Send(subsidies);
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->ReceivesSubsidies());
	EXPECT_EQ(m_Idler.news.back(), "WEWARSUBSIDIES");

	// A third country's player hears of it as a third party.
	State()->SetPlayerTag(Tag(OST));
	// The player is now OST, neither sender nor recipient. GBR can send at once, because FRA's
	// diplomat to VAL holds up only FRA.
	CGuaranteeAction other(Tag(GBR), Tag(VAL), State()->GetDate());
	Send(other);
	EXPECT_EQ(m_Idler.news.back(), "GUARATOOTHER");
}

// Each case fails for one reason: too little of a diplomat, a recipient without land, no
// recipient, or the sender itself.
TEST_F(CDiplomaticActionTest, ActionsWantWholeDiplomatsRealCountriesAndLand)
{
	// Takes GBR from three diplomats to just under one. The remaining fraction does not pay for an
	// action.
	Country(GBR)->AddEnvoys(0, CFixedPoint::FromRaw(-2001));
	CGuaranteeAction poor(Tag(GBR), Tag(VAL), State()->GetDate());
	EXPECT_FALSE(poor.CanSend());
	EXPECT_EQ(poor.GetTooltip(), "NODIPLOMATS");

	// NAR owns nothing in this fixture. CheckRules still passes, so the land condition sits in the
	// command's validity and a caller must not rely on the rules alone.
	CGuaranteeAction toNoLand(Tag(FRA), Tag(NAR), State()->GetDate());
	EXPECT_TRUE(toNoLand.CheckRules());
	EXPECT_FALSE(IsValid(toNoLand));
	// A default tag names no country, and the command has to refuse it instead of looking one up.
	CGuaranteeAction toNobody(Tag(FRA), CCountryTag(), State()->GetDate());
	EXPECT_FALSE(IsValid(toNobody));
	CGuaranteeAction toItself(Tag(FRA), Tag(FRA), State()->GetDate());
	EXPECT_FALSE(IsValid(toItself));
}

// Follows requests through their whole life: queued with the recipient, answered, handed back to
// the sender, shown to the player, or dropped when too old.
TEST_F(CDiplomaticActionTest, RequestIsQueuedAnsweredAndReturnedToItsSender)
{
	// A remote player's country keeps nothing here; a computer-run one does.
	State()->SetController(Tag(GBR), GBR, CGameState::CONTROLLER_REMOTE_PLAYER);
	CTestRequest toPlayer(Tag(FRA), Tag(GBR), State()->GetDate());
	Send(toPlayer);
	EXPECT_TRUE(Country(GBR)->GetDiplomaticActions().empty());
	CTestRequest toComputer(Tag(FRA), Tag(VAL), State()->GetDate());
	Send(toComputer);
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1U);
	// Both requests ran and both are open, although only VAL queued its own. Running and opening a
	// request do not depend on who controls the recipient.
	EXPECT_EQ(CTestRequest::s_Executed[0], 2);
	EXPECT_EQ(State()->GetDiplomacy().GetOpenRequests().size(), 2U);

	// The tutorial accepts for the computer; the answer runs and comes back to the sender, the local player.
	State()->SetTutorial(true);
	// Empties VAL's list at once, but the answer is only posted; it runs in the session update
	// below.
	NDiplomaticRequests::AnswerForTutorial();
	EXPECT_TRUE(Country(VAL)->GetDiplomaticActions().empty());
	m_Session.Update();
	EXPECT_EQ(CTestRequest::s_Executed[CDiplomaticAction::ANSWER_ACCEPTED], 1);
	ASSERT_EQ(Country(FRA)->GetDiplomaticActions().size(), 1U);
	EXPECT_EQ(Country(FRA)->GetDiplomaticActions().front()->GetAnswer(), CDiplomaticAction::ANSWER_ACCEPTED);
	// Three diplomats less the two requests leave one, and the answer takes nothing more.
	EXPECT_EQ(Country(FRA)->GetEnvoys(0), CFixedPoint(1)) << "an answer spends no diplomat";

	// The player's pass shows no dialog for an answer, only for a request; and it empties the list.
	NDiplomaticRequests::AnswerLocalPlayer();
	// Nothing is shown although FRA had an entry waiting, since that entry already carries an
	// answer.
	EXPECT_TRUE(m_Idler.requests.empty());
	EXPECT_TRUE(Country(FRA)->GetDiplomaticActions().empty());
	// The opposite case: an unanswered request from OST must reach the dialog, and the recorder
	// then owns it.
	CTestRequest toLocal(Tag(OST), Tag(FRA), State()->GetDate());
	Send(toLocal);
	NDiplomaticRequests::AnswerLocalPlayer();
	ASSERT_EQ(m_Idler.requests.size(), 1U);
	EXPECT_EQ(m_Idler.requests.front()->GetActor(), Tag(OST));

	// A computer-run country forgets what waited more than 72 hours.
	CTestRequest late(Tag(OST), Tag(VAL), State()->GetDate());
	Send(late);
	// The limit is inclusive: at exactly 72 hours the request stays, at 73 it is dropped.
	PassHours(72);
	Country(VAL)->DropStaleDiplomaticActions();
	EXPECT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1U);
	PassHours(1);
	Country(VAL)->DropStaleDiplomaticActions();
	EXPECT_TRUE(Country(VAL)->GetDiplomaticActions().empty());
}

// An answer must match an open request. The cases are no request at all, a request with another
// date, the right one, and the right one sent twice.
TEST_F(CDiplomaticActionTest, AnswerRunsOnlyForAnOpenRequestWithTheSameTerms)
{
	CTestRequest forged(Tag(VAL), Tag(FRA), State()->GetDate());
	forged.SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_FALSE(IsValid(forged)) << "nothing was asked";

	CTestRequest request(Tag(VAL), Tag(FRA), State()->GetDate());
	Send(request);
	// Same countries and type as the open request but another date, and that alone makes the terms
	// differ.
	CTestRequest otherTerms(Tag(VAL), Tag(FRA), Day("1699.1.1"));
	otherTerms.SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_FALSE(IsValid(otherTerms));

	// A clone keeps actor, recipient and date, so it matches the open request; only the answer is
	// changed.
	std::unique_ptr<CDiplomaticAction> answer = request.Clone();
	answer->SetAnswer(CDiplomaticAction::ANSWER_DECLINED);
	EXPECT_TRUE(IsValid(*answer));
	Send(*answer);
	// The second send finds the request already closed, so the declined count stays at one.
	Send(*answer);
	EXPECT_EQ(CTestRequest::s_Executed[CDiplomaticAction::ANSWER_DECLINED], 1) << "an answer closes its request";
	EXPECT_TRUE(State()->GetDiplomacy().GetOpenRequests().empty());
}

// Checks which machine may issue which command. The commands are only asked, not posted, so the
// state stays as set up.
TEST_F(CDiplomaticActionTest, RequestsComeFromTheOriginalsMachineAndAnswersFromTheRecipients)
{
	// Machine 2 plays GBR, so it may speak for GBR and for no other country.
	CPlayerInfo anna("Anna", 2);
	anna.SetTag(Tag(GBR));
	State()->AddPlayer(anna);
	State()->SetController(Tag(GBR), GBR, CGameState::CONTROLLER_REMOTE_PLAYER);
	CDiplomaticActionCommand fromFrance(std::make_unique<CGuaranteeAction>(Tag(FRA), Tag(VAL), State()->GetDate()));
	EXPECT_FALSE(fromFrance.IsAllowedFrom(2));
	EXPECT_TRUE(fromFrance.IsAllowedFrom(m_Session.GetOwnMachineId())) << "the host acts for the computer";
	CDiplomaticActionCommand fromBritain(std::make_unique<CGuaranteeAction>(Tag(GBR), Tag(VAL), State()->GetDate()));
	EXPECT_TRUE(fromBritain.IsAllowedFrom(2));

	// The actor of an answer is still the country that asked. VAL asked GBR, so the right to
	// answer lies with GBR's machine.
	auto answer = std::make_unique<CTestRequest>(Tag(VAL), Tag(GBR), State()->GetDate());
	answer->SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	CDiplomaticActionCommand answerOfBritain(std::move(answer));
	EXPECT_TRUE(answerOfBritain.IsAllowedFrom(2));
	// The roles are turned round: GBR asked VAL, so machine 2 may not answer, even though GBR is
	// the actor.
	auto answerForValdoria = std::make_unique<CTestRequest>(Tag(GBR), Tag(VAL), State()->GetDate());
	answerForValdoria->SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	EXPECT_FALSE(CDiplomaticActionCommand(std::move(answerForValdoria)).IsAllowedFrom(2));
}

// Three round trips through text: a command, a country's pending list and the open requests. Each
// compares terms, since the objects read back are new ones.
TEST_F(CDiplomaticActionTest, CommandsAndPendingListsKeepEveryActionThroughTheirText)
{
	// The command's text: the action as a block under its keyword, read back the same.
	CWarSubsidyAction subsidies(Tag(FRA), Tag(GBR), State()->GetDate(), false, 4, CFixedPoint::FromRaw(1250));
	std::unique_ptr<CDiplomaticActionCommand> command = subsidies.MakeCommand();
	CMemoryWriter writer;
	WriteCommand(writer.Writer(), *command);
	EXPECT_NE(writer.Bytes().find("warsubsidy"), std::string::npos) << writer.Bytes();
	std::unique_ptr<CCommand> read(ReadCommand(*ReaderOver(writer.Bytes(), "packet.txt")));
	ASSERT_NE(read, nullptr);
	// A cast to a reference throws on the wrong type, so a command or action read as another kind
	// fails here at once.
	const auto& readAction = dynamic_cast<const CWarSubsidyAction&>(dynamic_cast<CDiplomaticActionCommand&>(*read).GetAction());
	EXPECT_TRUE(readAction.HasSameTerms(subsidies));
	EXPECT_EQ(readAction.GetAmount(), CFixedPoint::FromRaw(1250));
	EXPECT_FALSE(readAction.IsStart());

	// An unknown keyword leaves the placeholder, which does nothing.
	std::unique_ptr<CCommand> unknown(
		ReadCommand(*ReaderOver("diplomaticactioncommand = { frobnicate = { actor = FRA recipient = GBR } }", "packet.txt")));
	// Reading gives a command, not null, so callers may use it; it is invalid and running it must
	// be harmless.
	ASSERT_NE(unknown, nullptr);
	EXPECT_TRUE(CPlaceholderAction::IsShared(&dynamic_cast<CDiplomaticActionCommand&>(*unknown).GetAction()));
	EXPECT_FALSE(unknown->IsValid());
	unknown->Execute();
	// The placeholder is one shared object recognised by IsShared, and a copied command has to
	// point to that object too, not to a copy of it.
	std::unique_ptr<CCommand> copy(unknown->Clone(std::string()));
	EXPECT_TRUE(CPlaceholderAction::IsShared(&dynamic_cast<CDiplomaticActionCommand&>(*copy).GetAction()));

	// Every kind of action in a pending list comes back from the country's saved block, in order.
	Country(VAL)->AddDiplomaticAction(std::make_unique<CGuaranteeAction>(Tag(FRA), Tag(VAL), Day("1700.1.2")));
	// Addressed to GBR but put in VAL's list: adding directly checks neither recipient nor rules,
	// so any action can be used here.
	Country(VAL)->AddDiplomaticAction(subsidies.Clone());
	Country(VAL)->AddDiplomaticAction(std::make_unique<CInsultAction>(Tag(OST), Tag(VAL), Day("1700.1.3")));
	Country(VAL)->AddDiplomaticAction(std::make_unique<CIncreaseRelationAction>(Tag(OST), Tag(VAL), Day("1700.1.4")));
	Country(VAL)->AddDiplomaticAction(std::make_unique<CDecreaseRelationAction>(Tag(GBR), Tag(VAL), Day("1700.1.5")));
	Country(VAL)->AddDiplomaticAction(std::make_unique<CDeclareWarAction>(Tag(GBR), Tag(VAL), Day("1700.1.6")));
	// Comes back through the maker registered in SetUp. Its acceptance chance is not written and
	// takes no part in the comparison.
	Country(VAL)->AddDiplomaticAction(std::make_unique<CTestRequest>(Tag(GBR), Tag(VAL), Day("1700.1.7")));
	// A call carries a third country and a replace flag beyond the usual terms; both are looked
	// for in the text below.
	auto call = std::make_unique<CCallAction>(Tag(GBR), Tag(VAL), Tag(NAR), Day("1700.1.8"));
	call->SetReplace(false);
	Country(VAL)->AddDiplomaticAction(std::move(call));
	Country(VAL)->AddDiplomaticAction(std::make_unique<CJoinWarAction>(Tag(OST), Tag(VAL), Day("1700.1.9")));
	Country(VAL)->AddDiplomaticAction(std::make_unique<CCoalitionPromoteAction>(Tag(OST), Tag(VAL), Day("1700.1.9")));
	// The written members have no closing brace, so one is added before reading to end the block.
	const std::string saved = WrittenMembers(*Country(VAL));
	EXPECT_NE(saved.find("versus=\"NAR\""), std::string::npos) << saved;
	EXPECT_NE(saved.find("replace=no"), std::string::npos) << saved;
	// A separate country object takes the saved text, so VAL's own list stays as the original to
	// compare with.
	CCountry copyOfValdoria(Tag(VAL));
	copyOfValdoria.Read(*ReaderOver(saved + "}", "save.txt"));
	const auto& pending = copyOfValdoria.GetDiplomaticActions();
	const auto& original = Country(VAL)->GetDiplomaticActions();
	// The sizes must agree before the loop, which uses one index for both lists.
	ASSERT_EQ(pending.size(), original.size());
	for (std::size_t index = 0; index < pending.size(); ++index)
	{
		EXPECT_TRUE(pending[index]->HasSameTerms(*original[index])) << original[index]->GetType();
		// The last command date comes back as the current game date, 1700.1.10, and not as the
		// action's own earlier date.
		EXPECT_EQ(pending[index]->GetLastCommandDate(), State()->GetDate());
	}

	// Open requests live on in the diplomacy block.
	State()->GetDiplomacy().AddOpenRequest(subsidies.Clone());
	const std::string diplomacy = WrittenMembers(State()->GetDiplomacy());
	// Emptied first, so the request found afterwards can only come from the text.
	State()->GetDiplomacy().Clear();
	State()->GetDiplomacy().Read(*ReaderOver(diplomacy + "}", "save.txt"));
	ASSERT_EQ(State()->GetDiplomacy().GetOpenRequests().size(), 1U);
	EXPECT_TRUE(State()->GetDiplomacy().GetOpenRequests().front()->HasSameTerms(subsidies));
}

// Compares the whole list of actions offered between two countries, first in a plain coalition
// pair, then with a war, a vassal and a running subsidy in place.
TEST_F(CDiplomaticActionTest, OfferedActionsFollowWarVassalageAndSubsidies)
{
	// These two keywords get test requests whose rules ask only for two countries, so what is
	// offered depends on the list building and not on the real actions' rules.
	RegisterDiplomaticActionMaker(KEYWORD_DECLAREWAR, &CTestRequest::MakeOf<KEYWORD_DECLAREWAR>);
	RegisterDiplomaticActionMaker(KEYWORD_REQUESTPEACE, &CTestRequest::MakeOf<KEYWORD_REQUESTPEACE>);
	// Builds the offers and reduces each to its type and its yes or no value, checking on the way
	// that the actor, original and recipient are filled in.
	const auto kinds = [](int country, int target) {
		std::vector<std::unique_ptr<CDiplomaticAction>> list;
		Country(country)->BuildOfferedActions(Tag(target), list);
		std::vector<std::pair<int, bool>> result;
		for (const auto& action : list)
		{
			EXPECT_EQ(action->GetActor(), Tag(country));
			EXPECT_EQ(action->GetOriginal(), Tag(country));
			EXPECT_EQ(action->GetRecipient(), Tag(target));
			result.emplace_back(action->GetType(), action->GetValue());
		}
		return result;
	};
	using Kinds = std::vector<std::pair<int, bool>>;
	// FRA and GBR stand in a coalition: no alliance between them is allowed.
	const Kinds expeditions = {{KEYWORD_SEND_EXPEDITIONARY_FORCE, true}, {KEYWORD_REQUEST_EXPEDITIONARY_FORCE, true},
		{KEYWORD_RETURN_EXPEDITIONARY_FORCE, true}};
	// The three expedition offers close every full list compared here, in this order; the
	// comparison of vectors is sensitive to order.
	const auto withExpeditions = [&expeditions](Kinds list) {
		list.insert(list.end(), expeditions.begin(), expeditions.end());
		return list;
	};
	EXPECT_EQ(kinds(FRA, GBR), withExpeditions(Kinds{{KEYWORD_DECLAREWAR, true}, {KEYWORD_ALLIANCEACTION, false},
								 {KEYWORD_COALITION_PROMOTE, true}, {KEYWORD_GUARANTEEACTION, true}, {KEYWORD_MILACCESS, true}, {KEYWORD_OFFERMILACCESS, true},
								 {KEYWORD_INCREASE_RELATION_ACTION, true}, {KEYWORD_DECREASE_RELATION_ACTION, true},
								 {KEYWORD_INSULTACTION, true}, {KEYWORD_WARSUBSIDY, true}}));

	// A local war, not added to the state. Putting one country on each side is enough for VAL to
	// be offered peace in place of a declaration.
	CWar war(Tag(VAL), Tag(OST));
	war.AddAttacker(Tag(VAL));
	war.AddDefender(Tag(OST));
	auto* vassal = new CVassalAgreement();
	vassal->Init(Tag(GBR), Tag(VAL), State()->GetDate());
	State()->GetDiplomacy().AddAgreement(vassal, true);
	vassal->Apply();
	Country(GBR)->SetAtWar(true);
	// Run directly, so no diplomat, rule check or session is involved; only the resulting subsidy
	// from OST to GBR matters.
	CWarSubsidyAction pay(Tag(OST), Tag(GBR), State()->GetDate(), true, 3, CFixedPoint(1));
	pay.Execute();
	EXPECT_EQ(kinds(VAL, OST), withExpeditions(Kinds{{KEYWORD_REQUESTPEACE, true}, {KEYWORD_ALLIANCEACTION, true},
								 {KEYWORD_MILACCESS, true}, {KEYWORD_OFFERMILACCESS, true},
								 {KEYWORD_INCREASE_RELATION_ACTION, true}, {KEYWORD_DECREASE_RELATION_ACTION, true},
								 {KEYWORD_INSULTACTION, true}, {KEYWORD_WARSUBSIDY, true}}))
		<< "a vassal guarantees nobody";
	// With the subsidy running, the offer turns into its opposite: the value false stands for
	// stopping the payment.
	const Kinds fromOstmark = kinds(OST, GBR);
	EXPECT_NE(std::find(fromOstmark.begin(), fromOstmark.end(), std::make_pair(static_cast<int>(KEYWORD_WARSUBSIDY), false)),
		fromOstmark.end())
		<< "already paying";
	// GBR receives money from OST, so paying OST is not offered at all, neither to start nor to
	// stop.
	for (const auto& [type, allowed] : kinds(GBR, OST))
		EXPECT_NE(type, KEYWORD_WARSUBSIDY) << "the target pays this country";

	// Ends the fight between VAL and OST before the local war goes out of scope.
	war.RemoveAttacker(Tag(VAL));
	// SetUp registers only the alliance maker and TearDown removes only that one, so these two
	// must be removed here.
	RegisterDiplomaticActionMaker(KEYWORD_DECLAREWAR, nullptr);
	RegisterDiplomaticActionMaker(KEYWORD_REQUESTPEACE, nullptr);
}

// Fixes the random draw so that the answer can be foretold from the acceptance chance.
TEST_F(CDiplomaticActionTest, ComputerAnswersByItsDrawAndTheAcceptanceChance)
{
	struct
	{
		int acceptance;
		int32_t draw;
		// The cases fit a draw taken modulo 100 and accepted when below the chance: 149 gives 49,
		// below 50, so yes; 150 gives 50, not below, so no. A chance of 0 declines even the draw
		// 0, and 100 accepts 99.
		int answer;
	} cases[] = {{0, 0, CDiplomaticAction::ANSWER_DECLINED}, {100, 99, CDiplomaticAction::ANSWER_ACCEPTED},
		{50, 149, CDiplomaticAction::ANSWER_ACCEPTED}, {50, 150, CDiplomaticAction::ANSWER_DECLINED}};
	for (const auto& c : cases)
	{
		Country(VAL)->AddDiplomaticAction(std::make_unique<CTestRequest>(Tag(OST), Tag(VAL), State()->GetDate(), c.acceptance));
		// The guarantee is one-way: it yields no command, yet it must leave the list together with
		// the request.
		Country(VAL)->AddDiplomaticAction(std::make_unique<CGuaranteeAction>(Tag(OST), Tag(VAL), State()->GetDate()));
		std::vector<std::unique_ptr<CCommand>> outbox;
		// Answers are collected here instead of being posted, so they can be inspected without
		// running.
		NDiplomaticRequests::AnswerForComputer(*Country(VAL), [&c] { return c.draw; }, outbox);
		ASSERT_EQ(outbox.size(), 1U) << "a one-way action needs no answer";
		EXPECT_EQ(dynamic_cast<CDiplomaticActionCommand&>(*outbox.front()).GetAction().GetAnswer(), c.answer)
			<< c.acceptance << " " << c.draw;
		EXPECT_TRUE(Country(VAL)->GetDiplomaticActions().empty());
	}
}

// A computer-run country answers what waits for it in its turn of the computer players' pass, and the answer comes
// back to the sender through the session.
TEST_F(CDiplomaticActionTest, ComputerAnswersItsRequestsInItsTurnOfTheAIPass)
{
	CTestRequest request(Tag(FRA), Tag(VAL), State()->GetDate());
	Send(request);
	ASSERT_EQ(Country(VAL)->GetDiplomaticActions().size(), 1U);
	// Gives VAL an AI controller, without which it would have no turn in the pass.
	State()->HandOverToAI(Tag(VAL));
	ASSERT_NE(Country(VAL)->GetAIController(), nullptr);
	State()->RunAIPass();
	State()->RunAIPass();
	EXPECT_TRUE(Country(VAL)->GetDiplomaticActions().empty());
	// The pass only posts the answer; this update runs it and returns it to FRA.
	m_Session.Update();
	// The draw is not fixed here and the chance is 50, so either answer is right. The sum checks
	// that exactly one ran.
	EXPECT_EQ(CTestRequest::s_Executed[CDiplomaticAction::ANSWER_ACCEPTED] +
			CTestRequest::s_Executed[CDiplomaticAction::ANSWER_DECLINED],
		1);
	ASSERT_EQ(Country(FRA)->GetDiplomaticActions().size(), 1U);
	EXPECT_NE(Country(FRA)->GetDiplomaticActions().front()->GetAnswer(), CDiplomaticAction::ANSWER_PENDING);
	EXPECT_TRUE(State()->GetDiplomacy().GetOpenRequests().empty());
}

// Goes through insults, improving and worsening, each with its effect and with the states in which
// its rules refuse it.
TEST_F(CDiplomaticActionTest, InsultsAndMissionsMoveRelationsWithinTheirRules)
{
	Country(FRA)->AddPrestige(CFixedPoint(100));
	// Read back after the gain and not assumed to be 100, because only a fall from this level is
	// checked.
	const CFixedPoint prestige = Country(FRA)->GetPrestige();
	CInsultAction insult(Tag(FRA), Tag(VAL), State()->GetDate());
	EXPECT_EQ(insult.GetTooltip(), "INSULTDESC");
	Send(insult);
	// The insult changes how the insulted country sees the sender: from 0 to -50, with one point
	// of distrust.
	EXPECT_EQ(Country(VAL)->GetRelation(FRA)->GetValue(), CFixedPoint(NDiplomacy::INSULT_RELATION_CHANGE));
	EXPECT_EQ(Country(VAL)->GetRelation(FRA)->GetDistrust(), 1);
	EXPECT_LT(Country(FRA)->GetPrestige(), prestige) << "an insult costs prestige";

	// At the lower bound of -200 an insult could not lower anything, so the rules refuse it.
	Country(FRA)->SetRelation(Tag(OST), NDiplomacy::RELATION_MIN);
	EXPECT_FALSE(CInsultAction(Tag(FRA), Tag(OST), State()->GetDate()).CheckRules()) << "at the bottom already";
	// The war is local to the test and is undone by RemoveAttacker once the enemy cases are
	// checked.
	CWar war(Tag(FRA), Tag(GBR));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(GBR));
	CInsultAction enemy(Tag(FRA), Tag(GBR), State()->GetDate());
	EXPECT_FALSE(enemy.CheckRules());
	EXPECT_EQ(enemy.GetTooltip(), "WEWAR");
	EXPECT_FALSE(CIncreaseRelationAction(Tag(FRA), Tag(GBR), State()->GetDate()).CanSend()) << "an enemy";
	war.RemoveAttacker(Tag(FRA));

	// Two missions: the later end date stays.
	CIncreaseRelationAction first(Tag(FRA), Tag(OST), State()->GetDate());
	first.Execute();
	const CDate firstEnd = Country(FRA)->GetRelation(OST)->GetIncreaseRelationUntil();
	PassHours(24 * 40);
	first.Execute();
	const CDate secondEnd = Country(FRA)->GetRelation(OST)->GetIncreaseRelationUntil();
	EXPECT_GT(secondEnd, firstEnd);
	PassHours(-24 * 80);
	first.Execute();
	EXPECT_EQ(Country(FRA)->GetRelation(OST)->GetIncreaseRelationUntil(), secondEnd);
	Country(FRA)->SetRelation(Tag(OST), NDiplomacy::RELATION_MAX);
	EXPECT_FALSE(first.CheckRules()) << "at the top already";

	// Worsening works against the coalition's target, never on the target itself, and needs a target.
	CDecreaseRelationAction noTarget(Tag(VAL), Tag(OST), State()->GetDate());
	// VAL is in no coalition and so has nobody to work against. Execute is still called past the
	// failed rules, as it must cope with a missing target.
	EXPECT_FALSE(noTarget.GetDecreaseTarget().IsValid());
	EXPECT_FALSE(noTarget.CheckRules());
	noTarget.Execute();
	// The coalition of FRA and GBR now has VAL as its target, which gives FRA someone to work
	// against.
	m_Coalition.SetTarget(Tag(VAL));
	CDecreaseRelationAction onTarget(Tag(FRA), Tag(VAL), State()->GetDate());
	EXPECT_FALSE(onTarget.CheckRules());
	// FRA names OST, but the effect lands between VAL and OST: the target's relation with the
	// named country is the one being worsened.
	CDecreaseRelationAction decrease(Tag(FRA), Tag(OST), State()->GetDate());
	EXPECT_TRUE(decrease.CheckRules());
	Send(decrease);
	EXPECT_TRUE(Country(VAL)->GetRelation(OST)->IsDecreaseRelationActive());
}

// Starts from two dominant powers facing each other, then takes away one target by a truce and the
// other by a coalition.
TEST_F(CDiplomaticActionTest, CoalitionTargetIsTheOtherGreatPowerOrTheOneFoughtAsSideLeader)
{
	// VAL dominates on land and OST at sea, so each is the other's natural target; FRA and GBR get
	// none because they already stand in a coalition.
	State()->SetLandDominantTag(Tag(VAL));
	State()->SetNavalDominantTag(Tag(OST));
	EXPECT_FALSE(CCoalition::FindCoalitionTarget(*Country(FRA)).IsValid()) << "in a coalition";
	EXPECT_FALSE(CCoalition::FindCoalitionTarget(*Country(GBR)).IsValid()) << "in a coalition";
	EXPECT_EQ(CCoalition::FindCoalitionTarget(*Country(VAL)), Tag(OST));
	EXPECT_EQ(CCoalition::FindCoalitionTarget(*Country(OST)), Tag(VAL));
	// The last war is dated today and a truce lasts 60 months, so VAL loses its target.
	Country(VAL)->GetRelation(OST)->SetLastWar(State()->GetDate());
	EXPECT_FALSE(CCoalition::FindCoalitionTarget(*Country(VAL)).IsValid()) << "a truce runs";
	// A second coalition, led by NAR and aimed at VAL, is handed to the state. OST then finds no
	// target, since VAL is already taken.
	auto against = std::make_unique<CCoalition>();
	against->SetTarget(Tag(VAL));
	against->SetLeader(Tag(NAR));
	against->AddMember(Tag(NAR));
	State()->AddCoalition(std::move(against));
	EXPECT_FALSE(CCoalition::FindCoalitionTarget(*Country(OST)).IsValid()) << "one stands against it";
}

// VAL is overlord of OST and guaranteed by FRA, so a single declaration by FRA has to bring in the
// vassal and drop the guarantee.
TEST_F(CDiplomaticActionTest, DeclarationStartsAWarWithTheVassalsAndEndsTheGuarantee)
{
	auto* vassal = new CVassalAgreement();
	vassal->Init(Tag(VAL), Tag(OST), State()->GetDate());
	State()->GetDiplomacy().AddAgreement(vassal, true);
	vassal->Apply();
	// Run directly and dated a year back, so no diplomat to VAL is still on the way when the
	// declaration is sent.
	CGuaranteeAction guarantee(Tag(FRA), Tag(VAL), Day("1699.1.1"));
	guarantee.Execute();
	ASSERT_TRUE(Country(FRA)->GetRelation(VAL)->IsGuaranteeing());

	CDeclareWarAction declaration(Tag(FRA), Tag(VAL), State()->GetDate());
	EXPECT_EQ(declaration.GetTooltip(), "WARDESC");
	EXPECT_FALSE(CDeclareWarAction(Tag(FRA), Tag(OST), State()->GetDate()).CanSend()) << "a vassal is fought through its overlord";
	EXPECT_FALSE(CDeclareWarAction(Tag(FRA), Tag(GBR), State()->GetDate()).CheckRules()) << "a coalition partner";
	// Taken after the guarantee has run, so the comparison below shows the declaration's own
	// effect, a fall of 100.
	const CFixedPoint before = Country(FRA)->GetRelation(VAL)->GetValue();
	Send(declaration);

	// Stops the test if there is no war, as the next line takes the first one.
	ASSERT_EQ(State()->GetActiveWars().size(), 1U);
	const CWar& war = *State()->GetActiveWars().front();
	// FRA stands alone: its coalition partner GBR is not drawn in by the declaration.
	EXPECT_EQ(war.GetAttackers(), std::vector<CCountryTag>{Tag(FRA)});
	// The order matters in this comparison: the country declared on comes first and its vassal
	// after it.
	EXPECT_EQ(war.GetDefenders(), (std::vector<CCountryTag>{Tag(VAL), Tag(OST)}));
	EXPECT_TRUE(Country(FRA)->IsAtWarWith(Tag(OST)));
	EXPECT_EQ(Country(FRA)->GetRelation(VAL)->GetGuaranteeAgreement(), nullptr) << "the guarantee ends with the war";
	EXPECT_EQ(Country(VAL)->GetRelation(FRA)->GetValue(), before - CFixedPoint(100));
	EXPECT_EQ(m_Idler.news.back(), "WEDECLWAR");
	// The taunts fit the index modulo 4, plus 1: index 1 gives 2, index 5 also gives 2, and index
	// 4 wraps round to 1.
	EXPECT_EQ(m_Idler.parameters.back().GetValue("BADWORD"), "MESS_BADWORDS2") << "FRA has index 1";
	EXPECT_FALSE(CDeclareWarAction(Tag(FRA), Tag(VAL), State()->GetDate()).CheckRules()) << "at war already";

	// The taunt follows the actor's index: 5 takes the second of the four.
	CDeclareWarAction rebels(Tag(REB), Tag(GBR), State()->GetDate());
	rebels.Execute();
	EXPECT_EQ(m_Idler.news.back(), "DECLWAROTHER");
	EXPECT_EQ(m_Idler.parameters.back().GetValue("BADWORD"), "MESS_BADWORDS2");
	// OST is a vassal, but running the action directly checks no rules, so it still serves to show
	// the wrap at index 4.
	CDeclareWarAction fromVassal(Tag(OST), Tag(GBR), State()->GetDate());
	fromVassal.Execute();
	EXPECT_EQ(m_Idler.parameters.back().GetValue("BADWORD"), "MESS_BADWORDS1") << "index 4";
}
