/*
 * Tests the commands that drive the game clock: the daily tick, the speed changes, pauses and the
 * pings by which clients report their date. A command is written to bytes and read back as another
 * machine would get it, then asked whether it is valid and whether its sender may send it, and
 * lastly executed on the game state. The effects are read from the state itself or from the
 * recording idler attached to it. The lag control, which turns the distance between host and
 * client dates into a reaction, is tested first by itself and then through the pings.
 */
#include "GameStateTestSupport.h"

#include "../../vantorlib/script/ScriptTestSupport.h"

#include "core/ByteBuffer.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/DecreaseGameSpeedCommand.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/LagControl.h"
#include "gamestate/PauseGameCommand.h"
#include "network/CommandStream.h"

#include <memory>

namespace
{
	std::string CommandText(const CCommand& command)
	{
		CMemoryWriter writer(false);
		WriteCommand(writer.Writer(), command);
		return writer.Bytes();
	}

	// The command as another machine reads it.
	template <class T>
	std::unique_ptr<T> Transferred(const CCommand& command)
	{
		std::unique_ptr<CCommand> read(ReadCommandBinary(WriteCommandBinary(command), "peer"));
		return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
	}

	// Day(0) is 1444.11.11 at hour 7 and Day(n) lies exactly n times 24 hours later, so the
	// distance between two of them is a whole number of days: Day(20) is 11 days after Day(9).
	CDate Day(int days)
	{
		return CDate(CDate::FromString("1444.11.11.7").GetHours() + days * CDate::HOURS_PER_DAY);
	}
}

TEST_F(CGameStateTest, ClockCommandsTravelWithTheirValues)
{
	// The negative checksum shows that the sign survives the binary form, and the three different
	// values that their order does.
	const auto tick = Transferred<CDailyTickCommand>(CDailyTickCommand({-4, 17, 3}, true));
	ASSERT_NE(tick, nullptr);
	EXPECT_EQ(tick->GetChecksums(), (std::vector<int32_t>{-4, 17, 3}));
	EXPECT_TRUE(tick->IsRepeat());

	// No cause is given here, so this also pins the default, a pause by the player. The blank in
	// the name must not split it on the way.
	const auto lifted = Transferred<CPauseGameCommand>(CPauseGameCommand(CPlayerInfo("Anna Maria", 2), false));
	ASSERT_NE(lifted, nullptr);
	EXPECT_EQ(lifted->GetPlayerName(), "Anna Maria");
	EXPECT_FALSE(lifted->GetRequest().pause);
	EXPECT_EQ(lifted->GetRequest().cause, SPauseRequest::CAUSE_PLAYER);
	EXPECT_TRUE(lifted->IsValid());
	// Sender and subject differ on purpose: the host pauses in its own name on account of another
	// player, and neither name may take the other's place.
	const auto lag = Transferred<CPauseGameCommand>(CPauseGameCommand(CPlayerInfo("Host", 1), true, SPauseRequest::CAUSE_LAG, "Bo"));
	ASSERT_NE(lag, nullptr);
	EXPECT_TRUE(lag->GetRequest().pause);
	EXPECT_EQ(lag->GetRequest().cause, SPauseRequest::CAUSE_LAG);
	EXPECT_EQ(lag->GetRequest().subject, "Bo");

	const auto ping = Transferred<CClientPingCommand>(CClientPingCommand(Day(0).GetHours(), 3));
	ASSERT_NE(ping, nullptr);
	EXPECT_EQ(ping->GetDate(), Day(0).GetHours());
	EXPECT_EQ(ping->GetMachineId(), 3);

	// These two carry no values, so arriving as the right type is all there is to check.
	EXPECT_NE(Transferred<CIncreaseGameSpeedCommand>(CIncreaseGameSpeedCommand()), nullptr);
	EXPECT_NE(Transferred<CDecreaseGameSpeedCommand>(CDecreaseGameSpeedCommand()), nullptr);
}

TEST_F(CGameStateTest, ATickWithoutChecksumsIsWrittenWithoutValue)
{
	// The written text is searched because the command read back cannot tell an omitted list from
	// one written empty.
	const std::string text = CommandText(CDailyTickCommand({}, false));
	EXPECT_EQ(text.find("value"), std::string::npos) << text;
	EXPECT_NE(text.find("daily_tick=no"), std::string::npos) << text;
	const auto read = Transferred<CDailyTickCommand>(CDailyTickCommand({}, false));
	ASSERT_NE(read, nullptr);
	EXPECT_TRUE(read->GetChecksums().empty());
}

TEST_F(CGameStateTest, TheHostAsksWhoMaySendEachClockCommand)
{
	CPlayerInfo host("Host", 1);
	CPlayerInfo guest("Guest", 2);
	m_State->AddPlayer(host);
	m_State->AddPlayer(guest);
	// Each row gives a maker of the command, the machine that sends it and the expected answer.
	// Machine 3 has no player here. A ping must be about the machine that sends it, and a pause
	// must bear the name of the sender's own player. A client may not pause for lag or a lost
	// player, not even for itself, but it may for a mismatch of its own; the host may pause for
	// the other two.
	ExpectAllowedSenders({
		{"the host's tick", [] { return new CDailyTickCommand(); }, 1, true},
		{"a client's tick", [] { return new CDailyTickCommand(); }, 2, false},
		{"a client's speed up", [] { return new CIncreaseGameSpeedCommand(); }, 2, false},
		{"a client's slow down", [] { return new CDecreaseGameSpeedCommand(); }, 2, false},
		{"the host's slow down", [] { return new CDecreaseGameSpeedCommand(); }, 1, true},
		{"a ping about the sender", [] { return new CClientPingCommand(0, 2); }, 2, true},
		{"a ping about another machine", [] { return new CClientPingCommand(0, 2); }, 3, false},
		{"a pause in the sender's name", [guest] { return new CPauseGameCommand(guest, true); }, 2, true},
		{"a pause in another's name", [host] { return new CPauseGameCommand(host, true); }, 2, false},
		{"a pause from a machine without a player", [guest] { return new CPauseGameCommand(guest, true); }, 3, false},
		{"the host's pause for a lagging player", [host] { return new CPauseGameCommand(host, true, SPauseRequest::CAUSE_LAG, "Guest"); }, 1, true},
		{"a client's pause for a lagging player", [guest] { return new CPauseGameCommand(guest, true, SPauseRequest::CAUSE_LAG, "Host"); }, 2, false},
		{"a client's pause for itself lagging", [guest] { return new CPauseGameCommand(guest, true, SPauseRequest::CAUSE_LAG, "Guest"); }, 2, false},
		{"a client's pause for a lost player", [guest] { return new CPauseGameCommand(guest, true, SPauseRequest::CAUSE_LOST_PLAYER, "Host"); }, 2, false},
		{"the host's pause for a lost player", [host] { return new CPauseGameCommand(host, true, SPauseRequest::CAUSE_LOST_PLAYER, "Guest"); }, 1, true},
		{"a client's pause for its own mismatch", [guest] { return new CPauseGameCommand(guest, true, SPauseRequest::CAUSE_OUT_OF_SYNC, "Guest"); }, 2, true},
		{"a client's pause for another's mismatch", [guest] { return new CPauseGameCommand(guest, true, SPauseRequest::CAUSE_OUT_OF_SYNC, "Host"); }, 2, false},
		{"a client's lift for a lagging player", [guest] { return new CPauseGameCommand(guest, false, SPauseRequest::CAUSE_LAG, "Host"); }, 2, false},
	});
	// A record under the host's name on another machine (as a game set up before names were checked may hold) pauses
	// in the name of the first player of that name, the host, and is refused: the machine decides, not the name.
	m_State->AddPlayer(CPlayerInfo("Host", 4));
	// Two machines now hold a player called "Host". The same command is refused from machine 4 and
	// accepted from machine 1.
	ExpectAllowedSenders({
		{"a pause in a name two players have", [host] { return new CPauseGameCommand(host, true); }, 4, false},
		{"the host's own pause", [host] { return new CPauseGameCommand(host, true); }, 1, true},
	});
}

// A machine's date is checked before the host compares it with its own: a count of hours outside the calendar
// is no date.
TEST_F(CGameStateTest, APingWithADateOutsideTheCalendarIsRefused)
{
	// Both ends of the calendar are themselves valid, and one hour beyond either is not. The
	// extremes of the integer type are there to catch a check whose arithmetic overflows.
	const struct
	{
		int32_t hours;
		bool valid;
	} cases[] = {
		{Day(0).GetHours(), true},
		{CDate::FIRST_HOUR, true},
		{CDate::LAST_HOUR, true},
		{CDate::FIRST_HOUR - 1, false},
		{CDate::LAST_HOUR + 1, false},
		{INT32_MIN, false},
		{INT32_MAX, false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CClientPingCommand(c.hours, 2).IsValid(), c.valid) << c.hours;
}

TEST_F(CGameStateTest, SpeedCommandsStopAtTheFastestAndTheSlowest)
{
	m_State->SetSpeed(CGameState::MAX_SPEED);
	// Execute is called directly, so neither the queue nor the question of who may send the
	// command plays a part. At the top speed a further increase changes nothing, and the decrease
	// after it goes down by exactly one step.
	CIncreaseGameSpeedCommand().Execute();
	EXPECT_EQ(m_State->GetSpeed(), CGameState::MAX_SPEED);
	CDecreaseGameSpeedCommand().Execute();
	EXPECT_EQ(m_State->GetSpeed(), CGameState::MAX_SPEED - 1);
	m_State->SetSpeed(CGameState::MIN_SPEED);
	CDecreaseGameSpeedCommand().Execute();
	EXPECT_EQ(m_State->GetSpeed(), CGameState::MIN_SPEED);
}

// The state decides what a request changes (the idler's tests): the command hands every one over as it is, and a
// cause the game does not know makes no valid command.
TEST_F(CGameStateTest, APauseCommandHandsItsRequestToTheState)
{
	const CPlayerInfo guest("Guest", 2);
	CPauseGameCommand(guest, true).Execute();
	CPauseGameCommand(guest, false).Execute();
	// The idler notes just the name for each request, so the pause and the lift leave the same
	// entry. Two entries prove that the lift was handed over too.
	EXPECT_EQ(m_Idler.pauses, (std::vector<std::string>{"Guest", "Guest"}));

	// The two commands differ in nothing but the cause, so the cause alone makes the second one
	// invalid.
	EXPECT_TRUE(CPauseGameCommand(guest, true, SPauseRequest::CAUSE_OUT_OF_SYNC, "Guest").IsValid());
	EXPECT_FALSE(CPauseGameCommand(guest, true, SPauseRequest::CAUSE_COUNT, "Guest").IsValid());
}

// No machine asks another for a pause that only its own loss of the host makes: a command that asks for one over the
// wire is no valid command, whoever sends it, and it travels on as it came.
TEST_F(CGameStateTest, APauseCommandAskingForAForcedPauseIsRefused)
{
	// With "value = yes" the mere presence of "option" spoils the command, even as "option = no".
	// When the value is no or left out, nothing is being paused and the option does no harm.
	const struct
	{
		const char* text;
		bool valid;
	} cases[] = {
		{"pausegame = { name = \"Guest\" value = yes option = yes }", false},
		{"pausegame = { name = \"Guest\" value = yes option = no }", false},
		{"pausegame = { name = \"Host\" value = yes option = yes type = 2 who = \"Guest\" }", false},
		{"pausegame = { name = \"Guest\" value = no option = yes }", true},
		{"pausegame = { name = \"Guest\" option = no }", true},
	};
	for (const auto& c : cases)
	{
		std::unique_ptr<CCommand> read(ReadCommand(*ScriptReaderOver(c.text, false)));
		ASSERT_NE(read, nullptr) << c.text;
		EXPECT_EQ(read->IsValid(), c.valid) << c.text;
		// The command is written and read once more, as when it is passed on. If writing dropped
		// the option, a refused pause would turn into a valid one at the next machine.
		const auto relayed = Transferred<CPauseGameCommand>(*read);
		ASSERT_NE(relayed, nullptr) << c.text;
		EXPECT_EQ(relayed->IsValid(), c.valid) << c.text;
	}
}

TEST(LagControlTest, EachReactionComesOnceADayAfterItWasFirstReached)
{
	struct
	{
		int hostDay;
		int clientDay;
		CLagControl::EReaction reaction;
	} steps[] = {
		{20, 9, CLagControl::REACTION_NONE},        // 11 days behind, first time: only remembered
		{20, 9, CLagControl::REACTION_NONE},
		{21, 10, CLagControl::REACTION_PAUSE},       // a later host day
		{21, 9, CLagControl::REACTION_NONE},         // the same host day
		{21, 11, CLagControl::REACTION_NONE},        // 10 behind, first time
		{22, 12, CLagControl::REACTION_SLOW_DOWN},   // exactly 10 behind slows down
		{23, 18, CLagControl::REACTION_NONE},        // exactly 5 behind
		{24, 30, CLagControl::REACTION_NONE},        // ahead of the host
	};
	// One control runs through all the steps, since each answer depends on what it remembers from
	// earlier ones; the rows cannot be reordered. The two reactions are remembered apart: being 11
	// days behind on day 20 readies the pause for day 21, but being 10 behind on day 21 is new to
	// the slowing down, which therefore waits until day 22.
	CLagControl control;
	for (const auto& step : steps)
	{
		EXPECT_EQ(control.React(Day(step.hostDay), Day(step.clientDay)), step.reaction)
			<< step.hostDay << " " << step.clientDay;
	}
}

TEST_F(CGameStateTest, APingRecordsTheDateEverywhereAndOnlyTheHostReacts)
{
	m_State->AddPlayer(CPlayerInfo("Guest", 2));
	m_State->SetDate(Day(20));
	CRecordingIdler client;
	m_State->SetIdler(&client);
	// Two host days are needed: the first time a lag is seen it is merely remembered, so a single
	// ping would ask for no pause on the host either and the test would prove nothing.
	for (int day : {20, 21})
	{
		m_State->SetDate(Day(day));
		CClientPingCommand(Day(0).GetHours(), 2).Execute();
	}
	EXPECT_EQ(m_State->GetPlayer(2).GetReportedDate(), Day(0));
	EXPECT_EQ(client.pauseRequests, 0) << "a machine that is not the host only records";

	// From here on the machine counts as the host again.
	m_State->SetIdler(&m_Idler);
	CClientPingCommand(Day(1).GetHours(), 5).Execute();
	EXPECT_EQ(m_State->GetPlayer(2).GetReportedDate(), Day(0)) << "no player on machine 5";
	// On day 22 the guest is 22 days behind, which is remembered; on day 23 it is 23 behind and
	// the pause is asked for. That makes one request, not two.
	for (int day : {22, 23})
	{
		m_State->SetDate(Day(day));
		CClientPingCommand(Day(0).GetHours(), 2).Execute();
	}
	ASSERT_EQ(m_Idler.pausesAskedFor.size(), 1u);
	EXPECT_TRUE(m_Idler.pausesAskedFor[0].pause);
	EXPECT_EQ(m_Idler.pausesAskedFor[0].cause, SPauseRequest::CAUSE_LAG) << "the pause says it is made for the lagging player";
	EXPECT_EQ(m_Idler.pausesAskedFor[0].subject, "Guest");
}
