/*
 * Tests how a session runs, journals and replays commands, and how it tracks its state, machines
 * and names. No network is involved: the sessions use a local node, and foreign commands are put
 * straight into its list of received ones. Update then takes them out, skips doubles and invalid
 * ones and executes the rest, which the test command records in a list shared by all sessions. For
 * a join, the journal of one session is built into a game state message whose data a second
 * session replays in Synchronize. Hooks on the test command decide validity or act from inside an
 * execution.
 */
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "network/GameInfo.h"
#include "network/Server.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

namespace
{
	class SessionTest : public testing::Test
	{
	protected:
		void SetUp() override { m_Log = CLogCapture::Install(); }
		void TearDown() override { CLogCapture::Remove(); }

		// A command as if another machine had sent it.
		void Receive(uint32_t identity, int value = 0)
		{
			// Goes around PostCommand, so the session treats the command as foreign: it is checked
			// for doubles but not journaled.
			auto* command = new CTestCommand(KEYWORD_STARTGAME, value);
			command->SetIdentity(identity);
			m_Session.GetNode()->GetReceivedCommands().PushBack(command);
		}

		std::vector<uint32_t> ExecutedIdentities() const
		{
			std::vector<uint32_t> identities;
			for (const SExecution& execution : CTestCommand::Executed())
				identities.push_back(execution.identity);
			return identities;
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
		CSession m_Session{CGameInfo("session", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	};
}

TEST_F(SessionTest, DoubleAmongTheLastHundredIsSkippedOneFurtherBackRunsAgain)
{
	// 101 identities run but only IDENTITY_WINDOW of them are remembered, so identity 1 has been
	// pushed out while 2 to 101 are still known.
	for (uint32_t identity = 1; identity <= 101; ++identity)
		Receive(identity);
	m_Session.Update();
	ASSERT_EQ(CTestCommand::Executed().size(), 101u);
	EXPECT_EQ(m_Session.GetExecutedIdentities().GetCount(), CSession::IDENTITY_WINDOW);

	// Cleared so that only the second round is compared. In that round 2 has to come before 1,
	// because running 1 stores it anew and pushes out the oldest identity, which is 2.
	CTestCommand::Executed().clear();
	Receive(2);   // executed 100 identities ago: still known
	Receive(1);   // executed 101 identities ago: forgotten
	Receive(101);
	m_Session.Update();
	EXPECT_EQ(ExecutedIdentities(), std::vector<uint32_t>{1});
	EXPECT_EQ(m_Log->Count("Command double! Skipping."), 2);
	EXPECT_TRUE(m_Session.GetNode()->GetReceivedCommands().IsEmpty());
}

TEST_F(SessionTest, IdentityZeroIsNeverADouble)
{
	// Both carry identity 0 and arrive in the same update, yet both run.
	Receive(0, 1);
	Receive(0, 2);
	m_Session.Update();
	EXPECT_EQ(CTestCommand::Executed().size(), 2u);
}

TEST_F(SessionTest, InvalidReceivedCommandIsLoggedAndDropped)
{
	// The hook rejects value 2, so identity 5 runs while identity 6 is taken off the list and
	// logged.
	CTestCommand::Validity() = [](const CTestCommand& command) { return command.GetValue() != 2; };
	Receive(5, 1);
	Receive(6, 2);
	m_Session.Update();
	EXPECT_EQ(ExecutedIdentities(), std::vector<uint32_t>{5});
	EXPECT_EQ(m_Log->Count("Atempted to execute invalid order with stamp 65535"), 1);
}

TEST_F(SessionTest, OnlyLocalJournaledCommandsAreJournaled)
{
	m_Session.PostCommand(new CTestCommand(KEYWORD_STARTGAME));
	m_Session.PostCommand(new CTestCommand(KEYWORD_STARTGAME));
	m_Session.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK));
	// All four commands run, but only the two posted KEYWORD_STARTGAME ones are journaled: the
	// daily tick is not a journaled kind and this one came from elsewhere.
	Receive(50);
	m_Session.Update();
	EXPECT_EQ(CTestCommand::Executed().size(), 4u);
	EXPECT_EQ(m_Session.GetSynchJournal().GetCount(), 2);
}

TEST_F(SessionTest, UpdateFromInsideACommandOnlyPolls)
{
	int tickInside = -1;
	// Runs in the middle of the outer update. The nested update must not execute the newly posted
	// command, and the nested Synchronize has to return before it logs anything.
	CTestCommand::OnExecute() = [&](const CTestCommand&) {
		m_Session.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK));
		m_Session.Update();
		m_Session.Synchronize();
		tickInside = m_Session.GetCurrentTick();
	};
	m_Session.PostCommand(new CTestCommand);
	m_Session.Update();
	EXPECT_EQ(CTestCommand::Executed().size(), 1u);
	// The outer update takes the tick to 1 and the nested one to 2.
	EXPECT_EQ(tickInside, 2) << "the node was polled";
	EXPECT_EQ(m_Log->Count("Update within execution. Skipping."), 1);
	EXPECT_EQ(m_Log->Count("REQUESTING SYNCH"), 0);

	// The command posted inside is not lost: it runs in the next frame.
	CTestCommand::OnExecute() = nullptr;
	m_Session.Update();
	EXPECT_EQ(CTestCommand::Executed().size(), 2u);
}

TEST_F(SessionTest, EmptyGameStateIsTheEightByteHeader)
{
	const CByteBuffer message = m_Session.GetNode()->BuildGameState();
	EXPECT_EQ(message.GetBytes(), (std::vector<uint8_t>{18, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SessionTest, SynchronizeReplaysTwelveCommandsWithUpdatesAfterEveryFifth)
{
	for (int value = 1; value <= 12; ++value)
		m_Session.PostCommand(new CTestCommand(KEYWORD_STARTGAME, value));
	m_Session.Update();
	ASSERT_EQ(m_Session.GetSynchJournal().GetCount(), 12);
	const CByteBuffer message = m_Session.GetNode()->BuildGameState();
	ASSERT_GT(message.GetSize(), 8u);

	CSession joining(CGameInfo("joining", "", 0, "game", 0, BASIC_TYPE_LOCAL));
	joining.SetState(SESSION_STATE_SYNCHRONIZING);
	// Only the bytes after the eight-byte header are synchronisation data; the header is cut off
	// first.
	joining.SetSynchData(new CByteBuffer(message.Slice(8, message.GetSize())));
	std::vector<std::pair<int, int32_t>> replayed;
	// The list also holds the twelve runs of the first session, which must not be mixed with the
	// replay.
	CTestCommand::Executed().clear();
	CTestCommand::OnExecute() = [&](const CTestCommand& command) {
		replayed.emplace_back(command.GetValue(), joining.GetCurrentTick());
	};
	const int32_t start = joining.GetCurrentTick();
	CEventRecorder listener;
	joining.AddListener(&listener);
	joining.Synchronize();

	ASSERT_EQ(replayed.size(), 12u);
	for (int i = 0; i < 12; ++i)
	{
		EXPECT_EQ(replayed[i].first, i + 1);
		// One update before the replay, one after the fifth and after the tenth command.
		EXPECT_EQ(replayed[i].second, start + 1 + i / 5) << i;
	}
	// A last update follows the replay, which makes four in all.
	EXPECT_EQ(joining.GetCurrentTick(), start + 4);
	EXPECT_EQ(joining.GetState(), SESSION_STATE_CONNECTED);
	EXPECT_EQ(listener.events, std::vector<int>{SESSION_EVENT_CONNECTED});
	// Replayed commands enter the joining session's own journal as well.
	EXPECT_EQ(joining.GetSynchJournal().GetCount(), 12);
	EXPECT_EQ(m_Log->Count("Executing 12 commands."), 1);
	EXPECT_EQ(m_Log->Count("REQUESTING SYNCHED"), 1);
	// The recorder is declared after the session and so is destroyed first; it must be taken off
	// before that.
	joining.RemoveListener(&listener);
}

TEST_F(SessionTest, SynchronizeOnlyInTheSynchronizingState)
{
	// In any other state the request is logged and nothing else happens.
	m_Session.Synchronize();
	EXPECT_EQ(m_Log->Count("REQUESTING SYNCH"), 1);
	EXPECT_EQ(m_Log->Count("Connected with previously empty gamestate"), 0);

	// No synchronisation data was set, so the session becomes connected without replaying
	// anything.
	m_Session.SetState(SESSION_STATE_SYNCHRONIZING);
	m_Session.Synchronize();
	EXPECT_EQ(m_Session.GetState(), SESSION_STATE_CONNECTED);
	EXPECT_EQ(m_Log->Count("Connected with previously empty gamestate"), 1);
}

TEST_F(SessionTest, StateChangesNotifyListeners)
{
	CEventRecorder listener;
	m_Session.AddListener(&listener);
	m_Session.SetState(SESSION_STATE_CONNECTED);
	m_Session.SetState(SESSION_STATE_SYNCHRONIZING);
	m_Session.SetState(SESSION_STATE_SYNCHRONIZING);
	m_Session.SetState(SESSION_STATE_DROPPED);
	m_Session.SetState(SESSION_STATE_DROPPED);
	m_Session.SetState(SESSION_STATE_BANNED);
	m_Session.SetServerLost();
	m_Session.Update();
	// Connected gives 8 and synchronizing gives 9 each time, even when repeated. Dropped gives 3
	// only once, banned gives nothing, and the lost server gives 11.
	EXPECT_EQ(listener.events, (std::vector<int>{8, 9, 9, 3, 11}));
	m_Session.RemoveListener(&listener);
}

TEST_F(SessionTest, RemovingTheOnlyMachine)
{
	m_Session.AddMachine(1);
	// With no machine left the result is 0. The removed id is kept until TakeDroppedMachines hands
	// it out, which also empties the list.
	EXPECT_EQ(m_Session.RemoveMachine(1), 0);
	EXPECT_TRUE(m_Session.GetMachines().IsEmpty());
	EXPECT_EQ(m_Session.TakeDroppedMachines(), std::vector<int32_t>{1});
	EXPECT_TRUE(m_Session.TakeDroppedMachines().empty());

	m_Session.AddMachine(3);
	m_Session.AddMachine(5);
	// Machine 3 is now listed twice. One removal takes out both entries and reports each, and
	// returns 5, the machine that remains.
	m_Session.AddMachine(3);
	EXPECT_EQ(m_Session.RemoveMachine(3), 5);
	EXPECT_EQ(m_Session.TakeDroppedMachines(), (std::vector<int32_t>{3, 3}));
}

TEST_F(SessionTest, LocalGameListKeepsTheWantedType)
{
	CGameInfoList& games = m_Session.GetNode()->GetLocalGameList();
	const std::pair<const char*, int> entries[] = {{"s0", 3}, {"s1", 2}, {"s2", 3}, {"s3", 4}};
	for (const auto& [name, type] : entries)
		games.Append(CGameInfo(name, "10.0.0.1", 1638, "g", 0, type, 1, 0));
	// Of the four entries only s0 and s2 have type 3; they keep their order.
	m_Session.StartLocalGameSearch(3);
	const std::vector<CGameInfo> found = m_Session.GetLocalGameList();
	ASSERT_EQ(found.size(), 2u);
	EXPECT_EQ(found[0].GetSessionName(), "s0");
	EXPECT_EQ(found[1].GetSessionName(), "s2");
}

TEST_F(SessionTest, LocalNodeKnowsNoMachineToBan)
{
	// The local node has no address for machine 2, and the ban must not end up recorded under
	// 0xFFFFFFFF instead.
	m_Session.BanMachine(2);
	EXPECT_FALSE(m_Session.IsBanned(0xFFFFFFFF));
}

TEST_F(SessionTest, SessionIsFoundByItsNameWhileItLives)
{
	{
		// Created without a CGameInfo, so the game type, game name and status checked below are
		// defaults. The host version stays unnamed, since no host has reported one.
		CSession other("other", "", BASIC_TYPE_LOCAL, 1638, 10000, 0, 0, CVersion("Talvora"));
		EXPECT_EQ(FindSession("other"), &other);
		EXPECT_EQ(other.GetGameType(), 5);
		EXPECT_EQ(other.GetGameInfo().GetGameName(), "Default Game");
		EXPECT_EQ(other.GetGameInfo().GetStatus(), 1);
		EXPECT_EQ(other.GetVersion().GetName(), "Talvora");
		EXPECT_EQ(other.GetHostVersion().GetName(), "");
	}
	// A session can no longer be found by name once it is destroyed; the fixture's session is
	// unaffected.
	EXPECT_EQ(FindSession("other"), nullptr);
	EXPECT_EQ(FindSession("session"), &m_Session);
}

TEST_F(SessionTest, JournalFromTheHostReplaysOnlyJournaledValidCommands)
{
	// Filled directly, which skips the check that keeps a daily tick out of the journal, so the
	// message contains one.
	CList<CCommand*>& journal = m_Session.GetSynchJournal();
	journal.PushBack(new CTestCommand(KEYWORD_STARTGAME, 1));
	journal.PushBack(new CTestCommand(KEYWORD_DAILY_TICK, 2));
	journal.PushBack(new CTestCommand(KEYWORD_STARTGAME, 3));
	journal.PushBack(new CTestCommand(KEYWORD_STARTGAME, 4));
	const CByteBuffer message = m_Session.GetNode()->BuildGameState();
	// Set after the message is built, so value 3 is in the data and is refused only on replay.
	CTestCommand::Validity() = [](const CTestCommand& command) { return command.GetValue() != 3; };

	struct
	{
		// Number of bytes cut from the end of the message. Losing 2 still replays 1 and 4, losing
		// 3 costs the last command, and size - 9 leaves a single byte after the header.
		size_t cut;
		std::vector<int> replayed;
	} cases[] = {{0, {1, 4}}, {2, {1, 4}}, {3, {1}}, {message.GetSize() - 9, {}}};
	for (const auto& c : cases)
	{
		CSession joining(CGameInfo("joining", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		joining.SetState(SESSION_STATE_SYNCHRONIZING);
		joining.SetSynchData(new CByteBuffer(message.Slice(8, message.GetSize() - c.cut)));
		CTestCommand::Executed().clear();
		joining.Synchronize();
		std::vector<int> replayed;
		for (const SExecution& execution : CTestCommand::Executed())
			replayed.push_back(execution.value);
		EXPECT_EQ(replayed, c.replayed) << "cut " << c.cut;
		// Truncated data shortens the replay but does not keep the session from becoming
		// connected.
		EXPECT_EQ(joining.GetState(), SESSION_STATE_CONNECTED);
	}
	EXPECT_GE(m_Log->Count("Dropped daily_tick from the synchronisation data"), 1);
}
