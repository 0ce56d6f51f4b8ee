/*
 * Checks how on-actions are read from script, how they draw a random event by weight and how
 * firing one runs its listed events. The fixture reads three triggered-only events whose immediate
 * effects leave a mark on the country, so a test can see which of them ran. Each test then reads
 * its own on-actions into the shared database and draws from or fires them in FRA's scope.
 */
#include "EventTestSupport.h"

#include "core/SynchedRandom.h"
#include "rules/OnAction.h"

namespace
{
class OnActionTest : public CEventWorld
{
protected:
	void SetUp() override
	{
		CEventWorld::SetUp();
		// A fixed seed makes the draws repeat from run to run, so the counts in the tests below
		// can't fail by chance now and then.
		SetSynchedRandomSeed(4);
		ReseedSynchedRandom();
		// Event 1 adds to a variable, so a second firing would show. Event 2's trigger fails for
		// FRA, and event 3's modifier halves its weight there.
		ReadEvents("country_event = { id = 1 title = T desc = D is_triggered_only = yes\n"
				   "\timmediate = { change_variable = { which = one value = 1 } } option = { } }\n"
				   "country_event = { id = 2 title = T desc = D is_triggered_only = yes trigger = { tag = NAR }\n"
				   "\timmediate = { set_country_flag = two } option = { } }\n"
				   "country_event = { id = 3 title = T desc = D is_triggered_only = yes\n"
				   "\tmean_time_to_happen = { days = 1 modifier = { factor = 0.5 tag = FRA } }\n"
				   "\timmediate = { set_country_flag = three } option = { } }\n");
	}

	static void ReadOnActions(const std::string& text)
	{
		auto reader = ReaderOver(text, "common/on_actions.txt");
		COnActionDatabase::GetInstance()->Read(*reader);
	}

	// The result is dereferenced unchecked, so the name must have been read before.
	static const COnAction& OnAction(const char* name) { return *COnActionDatabase::GetInstance()->GetByName(name); }
};
}

TEST_F(OnActionTest, NoEventAndAnEventOfEqualWeightAreDrawnAboutHalfEach)
{
	// The key 0 after a weight stands for "no event". About 1000 of the 2000 draws should find
	// event 1, and the bounds leave 100 either way.
	ReadOnActions("on_new_monarch = { random_events = { 100 = 0 100 = 1 } }\n");
	int drawn = 0;
	for (int i = 0; i < 2000; ++i)
	{
		if (OnAction("on_new_monarch").PickRandomEvent(m_Scope) != nullptr)
			++drawn;
	}
	EXPECT_GT(drawn, 900);
	EXPECT_LT(drawn, 1100);
}

TEST_F(OnActionTest, AWeightIsScaledByTheEventsMeanTimeToHappen)
{
	// The scaled weight is cut to a whole number: 3 * 0.5 = 1.5 becomes 1. Kept at 1.5 it would
	// win 60 percent, about 1200 draws, and break the upper bound.
	ReadOnActions("a = { random_events = { 3 = 3 } }\nb = { random_events = { 3 = 3 1 = 0 } }\n");
	// A weight of 3 scaled by 0.5 gives 1: with "no event" of weight 1 beside it, each wins half the draws.
	int drawn = 0;
	for (int i = 0; i < 2000; ++i)
	{
		if (OnAction("b").PickRandomEvent(m_Scope) != nullptr)
			++drawn;
	}
	EXPECT_GT(drawn, 900);
	EXPECT_LT(drawn, 1100);
	EXPECT_NE(OnAction("a").PickRandomEvent(m_Scope), nullptr);
}

TEST_F(OnActionTest, ListedEventsFireWhenTheirTriggerHoldsAndImpossibleRandomOnesNever)
{
	// No event has the id 4711, which must do no harm in either list. Its weight still counts in
	// the sum: 10 + 5 = 15.
	ReadOnActions("on_bi_yearly_pulse = { events = { 1 2 4711 } random_events = { 10 = 2 5 = 4711 } }\n");
	COnActionDatabase::GetInstance()->Fire("on_bi_yearly_pulse", m_Scope);
	COnActionDatabase::GetInstance()->Fire("on_nothing", m_Scope);
	EXPECT_EQ(Country(FRA)->GetVariables().GetVariable("one"), CFixedPoint(1));
	EXPECT_FALSE(HasFlag(FRA, "two"));
	EXPECT_EQ(OnAction("on_bi_yearly_pulse").GetWeightSum(), 15);
}

TEST_F(OnActionTest, ReadingLogsEveryOnActionAndALaterNameWins)
{
	ReadOnActions("on_new_monarch = { random_events = { 100 = 0 100 = 1 } }\non_siege_won = { events = { 1 } }\n"
				  "on_new_monarch = { events = { 3 } }\n");
	const std::vector<std::string> expected = {"ActionList #0 tag = on_new_monarch random events = 2 events = 0\n",
		"ActionList #1 tag = on_siege_won random events = 0 events = 1\n",
		"ActionList #2 tag = on_new_monarch random events = 0 events = 1\n"};
	std::vector<std::string> lines;
	// Other lines may stand in the setup log, so only those of the on-actions are compared.
	for (const std::string& line : m_Log.On(LOG_SETUP))
	{
		if (line.starts_with("ActionList"))
			lines.push_back(line);
	}
	EXPECT_EQ(lines, expected);
	EXPECT_EQ(OnAction("on_new_monarch").GetEvents(), (std::vector<int>{3}));
}
