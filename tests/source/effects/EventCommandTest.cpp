/*
 * Checks the commands that carry a player's or the computer's choice: picking an option of an
 * event and taking a decision. A command holds the event or decision together with its scope and
 * seed. It may travel as text to another machine, is tested with IsValid and IsAllowedFrom, and
 * then acts through Execute. An event option also needs a firing that awaits it, which AwaitChoice
 * or FireEvent provides, and executing the command uses that firing up. Results are read from
 * flags, histories and the news recorded in m_Idler.
 */
#include "EventTestSupport.h"

#include "../country/CountryTestSupport.h"

#include "gamestate/CountryHistory.h"
#include "gamestate/HistoryEntry.h"
#include "gamestate/ProvinceHistory.h"
#include "script/Keywords.h"
#include "effects/Decision.h"
#include "effects/ExecuteDecisionCommand.h"
#include "effects/SelectEventOptionCommand.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandStream.h"

namespace
{
class EventCommandTest : public CEventWorld
{
protected:
	void SetUp() override
	{
		CEventWorld::SetUp();
		// Event 1 draws twice in its first option, so a run depends on the whole sequence of
		// random numbers and not just on one draw. Events 2 to 4 vary what the news depends on: a
		// major event, an event with a single option, and a province event.
		ReadEvents("country_event = { id = 1 title = EVT_TITLE desc = EVT_DESC\n"
				   "\toption = { name = OPT_A random_list = { 50 = { set_country_flag = heads } 50 = { set_country_flag = tails } }\n"
				   "\t\trandom_list = { 50 = { set_country_flag = left } 50 = { set_country_flag = right } } }\n"
				   "\toption = { name = OPT_B set_country_flag = b } }\n"
				   "country_event = { id = 2 major = yes title = EVT_TITLE desc = EVT_DESC option = { name = OPT_A } option = { } }\n"
				   "country_event = { id = 3 title = EVT_TITLE desc = EVT_DESC option = { name = OPT_A } }\n"
				   "province_event = { id = 4 title = EVT_TITLE desc = EVT_DESC option = { name = OPT_A } option = { } }\n");
		// "decide" sets the very flag that its allow forbids, so a country can take it once.
		// "walls" is open only for provinces owned by FRA.
		ReadDecisions("country_decisions = { decide = { allow = { NOT = { has_country_flag = decided } } "
					  "effect = { set_country_flag = decided } } }\n"
					  "province_decisions = { walls = { potential = { owned_by = FRA } effect = { set_province_flag = walls } } }\n");
	}

	// The "decision" entries of a history, in its date blocks or at its root.
	static int CountDecisions(const CHistoryEntry& history)
	{
		int count = 0;
		// Counts a child and then everything below it, so an entry is found at whatever depth the
		// date blocks put it.
		for (const CHistoryEntry* child : history.GetChildren())
			count += (child->GetType() == KEYWORD_DECISION ? 1 : 0) + CountDecisions(*child);
		return count;
	}

	// The command after a trip through its text form, as another machine receives it.
	static std::unique_ptr<CCommand> Received(const CCommand& command)
	{
		CMemoryWriter writer;
		WriteCommand(writer.Writer(), command);
		auto reader = ReaderOver(writer.Bytes(), "packet.txt");
		// The caller owns the command that ReadCommand makes.
		return std::unique_ptr<CCommand>(ReadCommand(*reader));
	}

	// The flags the command's option set on FRA, with FRA's flags cleared first.
	std::string FlagsAfter(CCommand& command)
	{
		// Without this the flags of the first run would still be there in the second and be
		// reported again.
		Country(FRA)->GetFlags().Clear();
		EXPECT_TRUE(command.IsValid());
		command.Execute();
		std::string flags;
		for (const char* flag : {"heads", "tails", "left", "right"})
		{
			if (HasFlag(FRA, flag))
				flags += std::string(flag) + " ";
		}
		return flags;
	}
};
}

TEST_F(EventCommandTest, TwoMachinesRunningOneChoiceEndAlike)
{
	// Two machines drawing independently would still agree in one of four outcomes, so a single
	// seed proves little. Five agreeing by chance would be (1/4)^5, about one in a thousand.
	for (int seed : {1, 2, 3, 77, 1805})
	{
		CScriptScope scope(seed);
		Place(scope, FRA, 0);
		CSelectEventOptionCommand command(Event(1), scope, 0);
		const std::unique_ptr<CCommand> received = Received(command);
		ASSERT_NE(received, nullptr);
		// Each machine awaits the choice of the firing.
		AwaitChoice(Event(1), scope);
		const std::string here = FlagsAfter(command);
		// The first command has used up its firing, so the received one needs another with the
		// same event, scope and seed, or IsValid would refuse it.
		AwaitChoice(Event(1), scope);
		EXPECT_EQ(here, FlagsAfter(*received)) << seed;
	}
}

TEST_F(EventCommandTest, TheNewsOfAChoiceNamesUsOrTheOtherCountry)
{
	// The type is put together from the case. FRA, the player's country, gets "US" and GBR gets
	// "OTHER"; "OPTION" is added when the event has more than one option, which event 3 has not;
	// event 2 adds "MAJOR". The last case has only a province in its scope, not a country.
	struct
	{
		int event;
		int country;
		int province;
		int option;
		const char* type;
	} cases[] = {
		{1, FRA, 0, 1, "EVENTHAPPENUS"},
		{1, GBR, 0, 1, "EVENTHAPPENOTHEROPTION"},
		{2, GBR, 0, 0, "MAJOREVENTHAPPENOTHEROPTION"},
		{3, GBR, 0, 0, "EVENTHAPPENOTHER"},
		{4, 0, 1, 0, "EVENTHAPPENOTHEROPTION"},
	};
	for (const auto& c : cases)
	{
		CScriptScope scope(5);
		Place(scope, c.country, c.province);
		AwaitChoice(Event(c.event), scope);
		CSelectEventOptionCommand command(Event(c.event), scope, c.option);
		ASSERT_TRUE(command.IsValid());
		command.Execute();
		EXPECT_EQ(m_Idler.types.back(), c.type) << c.event << " " << c.country;
	}
	// These parameters belong to the last case, whose scope names province 1 and no country, so
	// the name had to come from the owner.
	EXPECT_EQ(m_Idler.LastParameter("COUNTRY"), "Frankmark") << "the province's owner";
	EXPECT_EQ(m_Idler.LastParameter("OPTION"), "First");
	EXPECT_TRUE(HasFlag(FRA, "b")) << "option B of event 1 ran for FRA";
}

TEST_F(EventCommandTest, AChoiceOutsideTheEventOrTheMapIsRefused)
{
	CScriptScope scope(5);
	Place(scope, FRA, 0);
	// Options count from 0, so event 1 has 0 and 1, and 2 is the first index past the end.
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), scope, 2).IsValid());
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), scope, -1).IsValid());
	Place(scope, 0, 9000);
	EXPECT_FALSE(CSelectEventOptionCommand(Event(4), scope, 0).IsValid());
	Place(scope, 0, 0);
	EXPECT_FALSE(CExecuteDecisionCommand("nothing", scope).IsValid());
	// FRA and "decide" are both fine on their own; the negative province is what makes this scope
	// unacceptable.
	Place(scope, FRA, -3);
	EXPECT_FALSE(CExecuteDecisionCommand("decide", scope).IsValid());
}

// A choice runs only for a firing that awaits it: of that event, in that scope with its seed, and only once.
TEST_F(EventCommandTest, AChoiceRunsOnlyForAFiringThatAwaitsIt)
{
	CScriptScope scope(5);
	Place(scope, GBR, 0);
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), scope, 1).IsValid()) << "the event has not fired";
	// From here a firing for GBR with seed 5 awaits its choice. The two scopes below each differ
	// from it in one respect, the seed or the country, so each refusal has a single cause.
	CEventManager::GetInstance()->FireEvent(Event(1), scope);
	CScriptScope reseeded(6);
	Place(reseeded, GBR, 0);
	CScriptScope elsewhere(5);
	Place(elsewhere, VAL, 0);
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), reseeded, 1).IsValid()) << "another seed";
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), elsewhere, 1).IsValid()) << "another country";
	EXPECT_FALSE(CSelectEventOptionCommand(Event(3), scope, 0).IsValid()) << "another event";

	CSelectEventOptionCommand choice(Event(1), scope, 1);
	// The refused commands above were not executed and have not used up the firing.
	ASSERT_TRUE(choice.IsValid());
	choice.Execute();
	EXPECT_TRUE(HasFlag(GBR, "b"));
	// Option 0 exists and was not the one picked, but a firing allows one choice in all.
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), scope, 0).IsValid()) << "the choice is made";
	EXPECT_TRUE(CEventManager::GetInstance()->GetAwaitedChoices().empty());
}

TEST_F(EventCommandTest, AProvinceDecisionOfThePlayerIsOursWithTheProvincesName)
{
	CScriptScope scope(9);
	Place(scope, FRA, 1);
	CDecisionDatabase::GetInstance()->TakeDecision(CDecisionDatabase::GetInstance()->GetDecision("walls"), scope);
	// Taking a decision posts a command; the flag, the news and the history are looked at after it
	// has run.
	RunPosted();
	EXPECT_TRUE(Province(1)->GetFlags().HasFlag("walls"));
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"PROVDECISIONUS"}));
	EXPECT_EQ(m_Idler.LastParameter("PROVINCENAME"), "Westreach");
	EXPECT_EQ(m_Idler.LastParameter("EVENT"), "walls_title");
	// The entry is written to the history of the province, as the decision was taken in a province
	// scope.
	EXPECT_EQ(CountDecisions(Province(1)->GetHistory()), 1);
}

TEST_F(EventCommandTest, ADecisionNoLongerAllowedDoesNothingAndWritesNoHistory)
{
	CScriptScope scope(9);
	Place(scope, GBR, 0);
	const CDecision* decision = CDecisionDatabase::GetInstance()->GetCountryDecision("decide");
	CDecisionDatabase::GetInstance()->TakeDecision(decision, scope);
	// Taken a second time before anything has run. When the posted commands run, the first sets
	// "decided", which the allow of the second forbids, so one news item and one history entry
	// remain.
	CDecisionDatabase::GetInstance()->TakeDecision(decision, scope);
	RunPosted();
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"DECISIONOTHER"}));
	EXPECT_EQ(m_Idler.LastParameter("EVENT"), "Decide for Brennish Crown");
	EXPECT_EQ(CountDecisions(Country(GBR)->GetHistory()), 1);
}

TEST_F(EventCommandTest, OnlyTheHostOrThePlayerOfTheCountryMaySendAChoice)
{
	CGameState* state = CGameState::GetInstance();
	CPlayerInfo player("Guest", 7);
	player.SetTag(Tag(GBR));
	state->AddPlayer(player);
	// Machine 7 now plays GBR, and GBR is controlled by a remote player.
	state->SetController(Tag(GBR), GBR, CGameState::CONTROLLER_REMOTE_PLAYER);
	CScriptScope scope(1);
	Place(scope, FRA, 0);
	// IsAllowedFrom judges the sender alone: no firing awaits a choice in this test, and still the
	// commands for GBR are allowed below.
	EXPECT_FALSE(CSelectEventOptionCommand(Event(1), scope, 0).IsAllowedFrom(7));
	EXPECT_FALSE(CExecuteDecisionCommand("decide", scope).IsAllowedFrom(7));
	Place(scope, GBR, 0);
	EXPECT_TRUE(CSelectEventOptionCommand(Event(1), scope, 0).IsAllowedFrom(7));
	EXPECT_TRUE(CExecuteDecisionCommand("decide", scope).IsAllowedFrom(7));
	// Without a country in the scope the right to choose follows the owner of the province, GBR
	// for province 3 but FRA for province 1.
	Place(scope, 0, 3);
	EXPECT_TRUE(CSelectEventOptionCommand(Event(4), scope, 0).IsAllowedFrom(7)) << "GBR owns province 3";
	Place(scope, 0, 1);
	EXPECT_FALSE(CSelectEventOptionCommand(Event(4), scope, 0).IsAllowedFrom(7));
	// The same scope that machine 7 was just refused is open to the host.
	EXPECT_TRUE(CSelectEventOptionCommand(Event(4), scope, 0).IsAllowedFrom(m_Session.GetOwnMachineId())) << "the host";
}

TEST_F(EventCommandTest, TheComputerTakesTheFirstDecisionItMayAndWantsForTheCountriesItLeads)
{
	GiveToComputer(GBR);
	GiveToComputer(VAL);
	CDecisionDatabase::GetInstance()->RunComputerDecisions();
	RunPosted();
	EXPECT_TRUE(HasFlag(GBR, "decided"));
	EXPECT_TRUE(HasFlag(VAL, "decided"));
	EXPECT_FALSE(HasFlag(FRA, "decided")) << "the player's country";
	// Both countries now carry "decided", so the second round adds no news: the two items are one
	// for each country from the first round.
	CDecisionDatabase::GetInstance()->RunComputerDecisions();
	RunPosted();
	EXPECT_EQ(m_Idler.types.size(), 2u) << "a decision no longer allowed is not taken again";

	// Filled in by ChooseAIDecision with the place the decision is for.
	CScriptScope scope;
	// Asked directly, the choice is made even for the player's country; it is RunComputerDecisions
	// that passes over FRA.
	EXPECT_EQ(CDecisionDatabase::GetInstance()->ChooseAIDecision(Tag(FRA), scope),
		CDecisionDatabase::GetInstance()->GetCountryDecision("decide"));
	// With "decide" no longer allowed the search goes on to the province decisions and finds
	// "walls", and the scope then names province 1 as the place to build.
	Country(FRA)->GetFlags().SetFlag("decided", CGameState::GetInstance()->GetDate());
	EXPECT_EQ(CDecisionDatabase::GetInstance()->ChooseAIDecision(Tag(FRA), scope),
		CDecisionDatabase::GetInstance()->GetDecision("walls"));
	EXPECT_EQ(scope.GetProvinceId(), 1);
}
