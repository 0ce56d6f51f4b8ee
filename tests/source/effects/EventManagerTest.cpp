/*
 * Drives the event manager through its whole round: read events, refresh the candidate lists,
 * pulse a day, run the choices, save and load. The lists hold the events whose trigger held at the
 * last refresh, and the daily pulse fires from them, so a pulse test must refresh first and then
 * move to a day of the right parity. Tests that call FireEvent directly skip the lists. Effects in
 * the events' blocks leave flags or variables that show what fired and for whom.
 */
#include "EventTestSupport.h"

#include "../country/CountryTestSupport.h"

#include "core/SynchedRandom.h"
#include "effects/EventCandidates.h"

namespace
{
class EventManagerTest : public CEventWorld
{
protected:
	void SetUp() override
	{
		CEventWorld::SetUp();
		// The pulse draws from the game-wide random sequence, not from a scope the test seeds, so
		// a fixed seed makes the draws the same from run to run.
		SetSynchedRandomSeed(1700);
		ReseedSynchedRandom();
	}

	// Moves the date to the first day at or after 1700.1.1 that checks country events (odd) or province events.
	static void GoToCheckDay(bool countryDay)
	{
		CDate date = CDate::FromString("1700.1.1");
		const int day = (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
		// Neighbouring days differ in parity, so one step is enough. The date starts again from
		// 1700.1.1 at each call, so a later call may also move the game back by a day.
		if ((day % 2 != 0) != countryDay)
			date.AddHours(CDate::HOURS_PER_DAY);
		CGameState::GetInstance()->SetDate(date);
	}

	// Keeps the list's order, so the comparisons below pin the order of the candidates as well as
	// their ids.
	static std::vector<int> Ids(const std::vector<CEvent*>& events)
	{
		std::vector<int> ids;
		for (const CEvent* event : events)
			ids.push_back(event->GetEventId());
		return ids;
	}

	static CEventManager& Manager() { return *CEventManager::GetInstance(); }
};

std::string EventBlock(const char* kind, int id, const std::string& body)
{
	return std::string(kind) + " = { id = " + std::to_string(id) + " title = EVT_TITLE desc = EVT_DESC " + body + " }\n";
}
}

TEST_F(EventManagerTest, ARefreshListsTheEventsWhoseTriggerHoldsForCountriesAndProvincesWithLand)
{
	// Event 3 is triggered only and event 4 has no option, so neither is listed though no trigger
	// stands against them. Event 2, without a trigger, is listed for both countries, and event 1
	// joins it for GBR.
	ReadEvents(EventBlock("country_event", 1, "trigger = { tag = GBR } option = { }") +
			   EventBlock("country_event", 2, "option = { }") + EventBlock("country_event", 3, "is_triggered_only = yes option = { }") +
			   EventBlock("country_event", 4, "") + EventBlock("province_event", 5, "trigger = { province_id = 2 } option = { }") +
			   EventBlock("province_event", 6, "option = { }"));
	Manager().RefreshCandidates();
	EXPECT_EQ(Ids(Manager().GetCountryCandidates(FRA)), (std::vector<int>{2}));
	EXPECT_EQ(Ids(Manager().GetCountryCandidates(GBR)), (std::vector<int>{1, 2}));
	EXPECT_TRUE(Manager().GetCountryCandidates(NAR).empty()) << "a country without land";
	EXPECT_EQ(Ids(Manager().GetProvinceCandidates(2)), (std::vector<int>{5, 6}));
	EXPECT_EQ(Ids(Manager().GetProvinceCandidates(1)), (std::vector<int>{6}));
	EXPECT_TRUE(Manager().GetProvinceCandidates(8).empty()) << "an unowned province";
	EXPECT_TRUE(Manager().GetProvinceCandidates(9000).empty());
}

TEST_F(EventManagerTest, OddDaysCheckCountryEventsAndEvenDaysProvinceEvents)
{
	// Neither event has a mean time to happen, which makes its chance certain, so a single pulse
	// is enough to see it fire.
	ReadEvents(EventBlock("country_event", 1, "immediate = { set_country_flag = country_day } option = { }") +
			   EventBlock("province_event", 2, "trigger = { province_id = 3 } immediate = { owner = { set_country_flag = province_day } } "
										  "option = { }"));
	Manager().RefreshCandidates();
	GoToCheckDay(true);
	Manager().DailyPulse();
	EXPECT_TRUE(HasFlag(FRA, "country_day") && HasFlag(GBR, "country_day") && HasFlag(OST, "country_day"));
	EXPECT_FALSE(HasFlag(GBR, "province_day"));
	GoToCheckDay(false);
	Manager().DailyPulse();
	EXPECT_TRUE(HasFlag(GBR, "province_day"));
	EXPECT_FALSE(HasFlag(FRA, "province_day")) << "the province event's scope has no country; its owner is GBR";
}

TEST_F(EventManagerTest, OnlyTheFirstExclusiveEventOfAPulseFires)
{
	// FRA comes before GBR in the pulse. Event 1 fires for FRA and uses up the exclusive place, so
	// event 2 is passed over there and event 1 itself for GBR, while event 3 is not exclusive and
	// fires for both.
	ReadEvents(EventBlock("country_event", 1, "exclusive = yes immediate = { set_country_flag = first } option = { }") +
			   EventBlock("country_event", 2, "exclusive = yes immediate = { set_country_flag = second } option = { }") +
			   EventBlock("country_event", 3, "immediate = { set_country_flag = plain } option = { }"));
	Manager().RefreshCandidates();
	GoToCheckDay(true);
	Manager().DailyPulse();
	EXPECT_TRUE(HasFlag(FRA, "first"));
	EXPECT_FALSE(HasFlag(FRA, "second"));
	EXPECT_FALSE(HasFlag(GBR, "first")) << "the flag holds across the countries of the pulse";
	EXPECT_TRUE(HasFlag(FRA, "plain") && HasFlag(GBR, "plain"));
}

TEST_F(EventManagerTest, AnEventFiredOnlyOnceDoesNothingTheSecondTime)
{
	// A variable counts the firings; a flag would look the same after one firing or two.
	ReadEvents(EventBlock("country_event", 1, "fire_only_once = yes immediate = { change_variable = { which = fired value = 1 } } "
										 "option = { }"));
	Manager().FireEvent(Event(1), m_Scope);
	Manager().FireEvent(Event(1), m_Scope);
	EXPECT_TRUE(CGameState::GetInstance()->HasFired(1));
	EXPECT_EQ(Country(FRA)->GetVariables().GetVariable("fired"), CFixedPoint(1));
}

TEST_F(EventManagerTest, ATriggeredOnlyEventIsNoCandidateButFiresWhenCalled)
{
	ReadEvents(EventBlock("country_event", 1, "is_triggered_only = yes immediate = { set_country_flag = fired } option = { }"));
	Manager().RefreshCandidates();
	EXPECT_TRUE(Manager().GetCountryCandidates(FRA).empty());
	Manager().FireEvent(Event(1), m_Scope);
	EXPECT_TRUE(HasFlag(FRA, "fired"));
}

TEST_F(EventManagerTest, TheComputerChoosesByWeightAndPostsItsChoice)
{
	ReadEvents(EventBlock("country_event", 1, "option = { name = OPT_A ai_chance = { factor = 0 } set_country_flag = a } "
										 "option = { name = OPT_B ai_chance = { factor = 0 } set_country_flag = b }") +
			   EventBlock("country_event", 2, "option = { trigger = { tag = NAR } set_country_flag = a } "
										 "option = { name = OPT_B set_country_flag = b } option = { set_country_flag = c }") +
			   EventBlock("country_event", 3, "option = { set_country_flag = a } option = { set_country_flag = b }"));
	CScriptScope scope(12345);
	Place(scope, GBR, 0);
	EXPECT_EQ(CEventManager::ChooseOption(Event(1), scope), 0) << "all weights 0";
	for (int seed = 0; seed < 50; ++seed)
	{
		CScriptScope seeded(seed);
		Place(seeded, GBR, 0);
		EXPECT_NE(CEventManager::ChooseOption(Event(2), seeded), 0) << "the first option's trigger fails";
		// Both calls get the same scope, so a choice that advanced its random state could give two
		// different answers.
		EXPECT_EQ(CEventManager::ChooseOption(Event(3), seeded), CEventManager::ChooseOption(Event(3), seeded))
			<< "the choice follows the scope, not the clock";
	}

	GiveToComputer(GBR);
	Manager().FireEvent(Event(2), scope);
	EXPECT_FALSE(HasFlag(GBR, "b") || HasFlag(GBR, "c")) << "the choice runs when its command does";
	RunPosted();
	// On two bools != means that exactly one is set: one of the two options left has run, and not
	// both.
	EXPECT_TRUE(HasFlag(GBR, "b") != HasFlag(GBR, "c"));
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"EVENTHAPPENOTHEROPTION"}));
	EXPECT_TRUE(m_Idler.windows.empty());
}

TEST_F(EventManagerTest, TheLocalPlayersEventOpensOneWindowAtATime)
{
	ReadEvents(EventBlock("country_event", 1, "option = { name = OPT_A }"));
	Manager().FireEvent(Event(1), m_Scope);
	// The idler still holds the window of the first firing, and it answers HasEventWindow by
	// comparing events, so the second firing for FRA adds none.
	Manager().FireEvent(Event(1), m_Scope);
	ASSERT_EQ(m_Idler.windows.size(), 1u);
	EXPECT_EQ(m_Idler.windows[0]->GetTitle(), "A Frankmark event in 1700");
	CScriptScope other;
	Place(other, GBR, 0);
	Manager().FireEvent(Event(1), other);
	EXPECT_EQ(m_Idler.windows.size(), 1u) << "another player's country shows nothing here";
}

TEST_F(EventManagerTest, ARefreshDuringThePulseLeavesTheListBeingWalkedIntact)
{
	// Event 1 rebuilds the candidate lists from within the pulse that is walking them. Event 2
	// must still get its turn, for FRA and for a country as far on as OST.
	ReadEvents(EventBlock("country_event", 1, "immediate = { refresh_events = yes set_country_flag = refreshed } option = { }") +
			   EventBlock("country_event", 2, "immediate = { set_country_flag = after } option = { }"));
	Manager().RefreshCandidates();
	GoToCheckDay(true);
	Manager().DailyPulse();
	EXPECT_TRUE(HasFlag(FRA, "refreshed") && HasFlag(FRA, "after") && HasFlag(OST, "after"));
}

TEST_F(EventManagerTest, FiringsAreCountedByIdWhileCountingIsOn)
{
	// The largest int and a negative number both serve as ids here, so the counts cannot sit in a
	// table indexed by id.
	ReadEvents(EventBlock("country_event", 2147483647, "option = { }") + EventBlock("country_event", -5, "option = { }"));
	// Fired before counting is on, so it adds nothing. After that both events count once and -5
	// once more, which gives 2 for -5 and 1 for the other.
	Manager().FireEvent(*Manager().GetCountryEvents()[0], m_Scope);
	Manager().SetCounting(true);
	for (const auto& event : Manager().GetCountryEvents())
		Manager().FireEvent(*event, m_Scope);
	Manager().FireEvent(*Manager().GetCountryEvents()[1], m_Scope);
	const std::map<int, int> expected = {{-5, 2}, {2147483647, 1}};
	EXPECT_EQ(Manager().GetFiredCounts(), expected);
}

TEST_F(EventManagerTest, ThePulseDrawsOnceForEachCandidateWhoseTriggerHolds)
{
	ReadEvents(EventBlock("country_event", 1, "trigger = { tag = FRA } mean_time_to_happen = { years = 100 } option = { }") +
			   EventBlock("country_event", 2, "mean_time_to_happen = { years = 100 } option = { }"));
	Manager().RefreshCandidates();
	GoToCheckDay(true);
	// The counter runs on from earlier draws, so the test takes the difference. Event 1 is no
	// candidate outside FRA and costs no draw there: 1 + 1 + 5 = 7.
	const uint32_t before = GetSynchedRandomDrawCount();
	Manager().DailyPulse();
	// The pulse's scope, then event 1 for FRA and event 2 for FRA, GBR, VAL, OST and the rebels.
	EXPECT_EQ(GetSynchedRandomDrawCount() - before, 1u + 1u + 5u);
}

TEST_F(EventManagerTest, ASavedGameKeepsTheCandidatesAndTheEventsFiredOnce)
{
	ReadEvents(EventBlock("country_event", 1, "trigger = { tag = GBR } option = { }") +
			   EventBlock("country_event", 2, "option = { }") + EventBlock("province_event", 5, "option = { }"));
	Manager().RefreshCandidates();
	// A default CEventCandidates writes the manager's lists and, when read, fills them again; the
	// state saved is the manager's, not the object's.
	const std::string saved = WrittenMembers(CEventCandidates());
	Manager().ClearCandidates();
	EXPECT_FALSE(Manager().HasCandidates());
	CEventCandidates candidates;
	// The added lines name a tag XXX, a province 9000 and an event 4711, none of which may upset
	// the read. FRA's event 2 comes up twice, from the save and from the added line, and must stay
	// a single entry.
	auto reader = ReaderOver(saved + "XXX = { id = 1 }\n9000 = { id = 2 }\nFRA = { id = 4711 id = 2 }\n", "save.txt");
	candidates.Read(*reader);
	EXPECT_EQ(Ids(Manager().GetCountryCandidates(GBR)), (std::vector<int>{1, 2}));
	EXPECT_EQ(Ids(Manager().GetCountryCandidates(FRA)), (std::vector<int>{2})) << "an unknown id is dropped";
	EXPECT_EQ(Ids(Manager().GetProvinceCandidates(3)), (std::vector<int>{5}));
	EXPECT_TRUE(Manager().GetProvinceCandidates(9000).empty());

	CGameState* state = CGameState::GetInstance();
	auto fired = ReaderOver("fired_events = { 7 -2 }\n", "save.txt");
	ASSERT_TRUE(fired->ReadStatement());
	state->ReadMember(*fired, fired->GetKeyType());
	EXPECT_TRUE(state->HasFired(7) && state->HasFired(-2));
	EXPECT_FALSE(state->HasFired(1));
}

// A firing for a country awaits its choice; a saved game keeps the choices awaited, and one that has not come
// within CHOICE_MONTHS of its firing is awaited no more.
TEST_F(EventManagerTest, AwaitedChoicesAreSavedAndDroppedWhenTooLate)
{
	ReadEvents(EventBlock("country_event", 1, "option = { }") + EventBlock("country_event", 2, "") +
			   EventBlock("province_event", 5, "option = { }"));
	CScriptScope scope(77);
	Place(scope, GBR, 0);
	scope.SetFromCountry(Tag(FRA));
	Manager().FireEvent(Event(1), scope);
	Manager().FireEvent(Event(2), scope);
	CScriptScope ownerless(78);
	Place(ownerless, 0, 8);
	Manager().FireEvent(Event(5), ownerless);
	ASSERT_EQ(Manager().GetAwaitedChoices().size(), 1u) << "no choice without options, none without a country";

	const std::string saved = WrittenMembers(CEventCandidates());
	Manager().ClearAwaitedChoices();
	CEventCandidates candidates;
	auto reader = ReaderOver(saved + "event = { id = 4711 date = \"1700.1.1\" scope = { country = GBR seed = 1 } }\n", "save.txt");
	candidates.Read(*reader);
	ASSERT_EQ(Manager().GetAwaitedChoices().size(), 1u) << "an unknown event is dropped";
	EXPECT_TRUE(Manager().IsChoiceAwaited(Event(1), scope));
	EXPECT_EQ(Manager().GetAwaitedChoices().front().fired, CGameState::GetInstance()->GetDate());
	// Writing again gives the same text, so nothing the save says about the firing is lost on the
	// way through the reader.
	EXPECT_EQ(WrittenMembers(CEventCandidates()), saved);

	CDate date = CGameState::GetInstance()->GetDate();
	// The limit itself still counts: exactly CHOICE_MONTHS after the firing the choice is awaited,
	// and one day more drops it.
	date.AddMonths(CEventManager::CHOICE_MONTHS);
	Manager().DropLateChoices(date);
	EXPECT_TRUE(Manager().IsChoiceAwaited(Event(1), scope)) << "still in time";
	date.AddHours(CDate::HOURS_PER_DAY);
	Manager().DropLateChoices(date);
	EXPECT_TRUE(Manager().GetAwaitedChoices().empty());
}
