/*
 * Reads small event and command scripts into the combat command database and checks the lists,
 * links, modifiers and messages that come out. The database is one shared instance: each test
 * fills it through the fixture, events before commands, and teardown drops it so the next test
 * starts with the defaults alone. Message texts come from a tiny text database made in the setup.
 * The last test leaves the database aside and checks how script words map to phases and flanks.
 */
#include "RulesTestSupport.h"

#include "HandClock.h"

#include "core/Date.h"
#include "core/MersenneTwister.h"
#include "core/SystemInterface.h"
#include "gamestate/GameState.h"
#include "core/LogChannels.h"
#include "military/Leader.h"
#include "rules/CombatCommandDatabase.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
class CombatCommandDatabaseTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The keys are chosen for the message count: "two" has variants 0 and 1, while "gap" has a
		// variant 1 but no variant 0, which must count as no message.
		CTextDatabase::Create("two_MSG0;First by $LEADER$ at $HOUR$;\n"
							  "two_MSG1;Second by $LEADER$ at $HOUR$;\n"
							  "gap_MSG1;Only the second;\n"
							  "center;centre;\n",
			1);
		BuildModifierKeys();
	}
	void TearDown() override
	{
		CCombatCommandDatabase::DestroyInstance();
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
	}

	static CCombatCommandDatabase& Load(const std::string& events, const std::string& commands)
	{
		CCombatCommandDatabase* database = CCombatCommandDatabase::GetInstance();
		// Commands refer to events by name, and a name that is not found is logged and left out,
		// so the events have to be read first.
		database->ReadEvents(*ReaderOver(events, "combat_events.txt"));
		database->ReadCommands(*ReaderOver(commands, "combat_commands.txt"));
		return *database;
	}
	static std::vector<std::string> Names(const std::vector<const CCombatCommand*>& commands)
	{
		std::vector<std::string> names;
		for (const CCombatCommand* command : commands)
			names.push_back(command->GetName());
		return names;
	}
};
}

TEST_F(CombatCommandDatabaseTest, EmptyFilesLeaveTheDefaults)
{
	CCombatCommandDatabase& database = Load("", "");
	// The one entry is the placeholder at index 0, so whatever a file adds is numbered from 1.
	ASSERT_EQ(database.GetNumCommands(), 1);
	ASSERT_EQ(database.GetNumEvents(), 1);
	EXPECT_EQ(database.GetCommand(0)->GetName(), "no_command");
	EXPECT_EQ(database.GetEvent(0)->GetName(), "no_event");
	EXPECT_FALSE(database.GetEvent(0)->IsValid());
	EXPECT_EQ(Names(database.GetLandCommands()), std::vector<std::string>{"no_command"});
	EXPECT_EQ(Names(database.GetNavalCommands()), std::vector<std::string>{"no_command"});
	// out of range gives the defaults
	EXPECT_EQ(database.GetCommand(-1), database.GetCommand(0));
	EXPECT_EQ(database.GetCommand(5), database.GetCommand(0));
	EXPECT_EQ(database.GetEvent(1), database.GetEvent(0));
	EXPECT_EQ(database.GetEvent(-3), database.GetEvent(0));
}

TEST_F(CombatCommandDatabaseTest, CommandsGoToTheLandOrTheNavalList)
{
	// The four entries cover the combinations: land is yes unless switched off, and naval counts
	// only when land is no. So "both" goes to the land list alone, and "ashore_not" is in neither
	// list but still keeps its index 2.
	CCombatCommandDatabase& database = Load("",
		"plain = { }\n"
		"ashore_not = { land = no }\n"
		"both = { land = yes naval = yes }\n"
		"sea = { land = no naval = yes sprite = 4 }\n");
	EXPECT_EQ(database.GetNumCommands(), 5);
	EXPECT_EQ(Names(database.GetLandCommands()), (std::vector<std::string>{"no_command", "plain", "both"}));
	EXPECT_EQ(Names(database.GetNavalCommands()), (std::vector<std::string>{"no_command", "sea"}));
	EXPECT_EQ(database.GetCommand(4)->GetSprite(), 4);
	// "plain" names no sprite, so 1 is the default.
	EXPECT_EQ(database.GetCommand(1)->GetSprite(), 1);
	EXPECT_EQ(database.FindCommand("ashore_not")->GetIndex(), 2);
}

TEST_F(CombatCommandDatabaseTest, EventsLinkTheirFollowUpsAndCountTheirTexts)
{
	CCapturedLog log;
	// "two" points to "gap", which comes later in the file, so a follow-up can only be linked once
	// its target has been read.
	CCombatCommandDatabase& database = Load(
		"two = { next = gap chance = { value = 5 } modifier = { attack = 0.1 } }\n"
		"gap = { next = no_event }\n"
		"lost = { next = nowhere sprite = 3 }\n",
		"");
	const CCombatEvent* two = database.FindEvent("two");
	const CCombatEvent* gap = database.FindEvent("gap");
	// These stop the test before a null event would be dereferenced below.
	ASSERT_NE(two, nullptr);
	ASSERT_NE(gap, nullptr);
	EXPECT_EQ(two->GetIndex(), 1);
	EXPECT_EQ(two->GetMessageCount(), 2);
	EXPECT_EQ(gap->GetMessageCount(), 0);
	EXPECT_EQ(two->GetNextEvent(), gap);
	// Naming no_event as the follow-up ends the chain with null, the same result as the unknown
	// name in "lost".
	EXPECT_EQ(gap->GetNextEvent(), nullptr);
	EXPECT_EQ(database.FindEvent("lost")->GetNextEvent(), nullptr);
	EXPECT_EQ(database.FindEvent("lost")->GetSprite(), 3);
	// Fixed-point values count in thousandths, so 0.1 reads back as 100.
	EXPECT_EQ(two->GetModifier().GetValue(MODIFIER_FIRST_ATTACK + 1).GetRaw(), 100);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	EXPECT_NE(std::find(errors.begin(), errors.end(), "gap combat event has no message localisation.\n"), errors.end());
	EXPECT_EQ(std::find(errors.begin(), errors.end(), "two combat event has no message localisation.\n"), errors.end());
}

TEST_F(CombatCommandDatabaseTest, CommandsListOnlyKnownEvents)
{
	CCapturedLog log;
	// The second "two" is reported but still stored, giving indices 1 and 2. Of the three events
	// "charge" names, no_event is refused just like the unknown one, which leaves a single entry.
	CCombatCommandDatabase& database = Load("two = { }\ntwo = { sprite = 2 }\n",
		"charge = { event = two event = no_event event = missing combat = { attack = 0.2 } pursue = { defense = 0.1 } }\n");
	const CCombatCommand* charge = database.FindCommand("charge");
	ASSERT_EQ(charge->GetEvents().size(), 1u);
	// the later of two equal names is found
	EXPECT_EQ(charge->GetEvents()[0]->GetIndex(), 2);
	// The combat block fills modifier 1 and the pursue block modifier 2; modifier 0 has no block
	// here and stays at zero.
	EXPECT_EQ(charge->GetModifier(1).GetValue(MODIFIER_FIRST_ATTACK + 1).GetRaw(), 200);
	EXPECT_EQ(charge->GetModifier(2).GetValue(MODIFIER_FIRST_DEFENSE + 1).GetRaw(), 100);
	EXPECT_EQ(charge->GetModifier(0).GetValue(MODIFIER_FIRST_ATTACK + 1).GetRaw(), 0);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	for (const char* line : {"Duplicate combat event: two\n", "Cannot find combat event: no_event in: charge\n",
			 "Cannot find combat event: missing in: charge\n"})
		EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line;
}

TEST_F(CombatCommandDatabaseTest, MessagesBindTheHourOfTheDay)
{
	CCombatCommandDatabase& database = Load("two = { }\n", "");
	CLeader leader;
	leader.SetName("Kessel");
	const CCombatEvent* two = database.FindEvent("two");
	// The variant is drawn at random, so either text is accepted. Hour 0 checks that midnight is
	// printed as "0".
	for (int hour : {8, 0})
	{
		const CDate date(CDate::FromString("1453.1.1").GetHours() + hour);
		const std::string message = two->GetMessage(&leader, 0, date);
		EXPECT_TRUE(message == "First by Kessel at " + std::to_string(hour) ||
			message == "Second by Kessel at " + std::to_string(hour))
			<< message;
	}
	EXPECT_EQ(two->GetMessage(CLeader::GetNoLeader(), 0, CDate()), "");
	EXPECT_EQ(database.FindEvent("no_event")->GetMessage(&leader, 0, CDate()), "");
}

// The message's variant is drawn from the game state's unsynced stream, which the clock of the system interface
// seeds: the same clock gives the same battle report on any machine and any day.
TEST_F(CombatCommandDatabaseTest, TheMessageVariantFollowsTheUnsyncedStream)
{
	CCombatCommandDatabase& database = Load("two = { }\n", "");
	CLeader leader;
	leader.SetName("Kessel");
	const CDate date(CDate::FromString("1453.1.1").GetHours() + 8);
	SetSystemInterface(new CHandClockSystem);
	// The clock must stand at 1805 before the game state is built anew, because that is when the
	// stream is seeded; the reference generator below takes the same seed.
	CHandClock::Seconds() = 1805.0;
	CGameState::DestroyInstance();
	CGameState::GetInstance();
	CMersenneTwister expected;
	expected.Seed(1805);
	const CCombatEvent* two = database.FindEvent("two");
	// Each message uses up exactly one draw, even for the first variant and odd for the second.
	// Over sixteen messages an extra or a missing draw would put the two generators out of step.
	for (int message = 0; message < 16; ++message)
		EXPECT_EQ(two->GetMessage(&leader, 0, date), expected.Next() % 2 == 0 ? "First by Kessel at 8" : "Second by Kessel at 8") << message;
	CGameState::DestroyInstance();
	DestroySystemInterface();
}

TEST(CombatWords, PhasesAndFlanksReadTheirWords)
{
	EXPECT_EQ(GetPhaseFromToken(KEYWORD_BOMBARD), 0);
	EXPECT_EQ(GetPhaseFromToken(KEYWORD_COMBAT), 1);
	EXPECT_EQ(GetPhaseFromToken(KEYWORD_PURSUE), 2);
	EXPECT_EQ(GetPhaseFromToken(KEYWORD_LEFT), NO_COMBAT_PHASE);
	// Phase 1 is written "combat" in scripts but its name is "fire", so the two words are not
	// interchangeable.
	EXPECT_STREQ(GetCombatPhaseName(1), "fire");
	EXPECT_STREQ(GetCombatPhaseKey(2), "PHASE_PURSUE");
	// An index out of range gives an empty string rather than null.
	EXPECT_STREQ(GetCombatPhaseKey(7), "");
	EXPECT_EQ(GetFlankFromToken(KEYWORD_CENTRE), 0);
	EXPECT_EQ(GetFlankFromToken(KEYWORD_CENTER), 0);
	EXPECT_EQ(GetFlankFromToken(KEYWORD_RESERVES), 3);
	EXPECT_EQ(GetFlankFromToken(KEYWORD_PURSUE), NO_FLANK);
	EXPECT_STREQ(GetFlankGuiName(2), "right_u");
	EXPECT_STREQ(GetFlankName(-1), "");
}
