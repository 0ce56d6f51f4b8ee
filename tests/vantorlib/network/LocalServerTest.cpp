/*
 * Checks how a local session takes commands and runs them. PostCommand checks a command and holds
 * it, from whichever thread calls it; Update later runs what is waiting on its caller's thread and
 * advances the tick. Local sessions alive at the same time share posted commands, each running
 * them in its own Update. The tests watch through the static record and hooks of CTestCommand,
 * which all sessions share and the fixture's registry resets.
 */
#include "NetworkTestSupport.h"

#include "network/GameInfo.h"
#include "network/LocalServer.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace
{
	// The name becomes the session's name and comes back as GetSourceName of the commands it runs,
	// which is how tests tell sessions apart.
	CGameInfo LocalRecord(const std::string& name)
	{
		return CGameInfo(name, "", 0, "game", 0, BASIC_TYPE_LOCAL);
	}

	class LocalServerTest : public testing::Test
	{
	protected:
		// Declared before the session, so the prototypes exist when it is built and are deleted
		// after it is gone.
		CTestCommandRegistry m_Registry;
		CSession m_Session{LocalRecord("local")};
	};
}

TEST_F(LocalServerTest, PostedCommandsRunInTheNextUpdateInPostingOrder)
{
	EXPECT_EQ(m_Session.GetState(), SESSION_STATE_CONNECTED);
	EXPECT_TRUE(m_Session.IsHosting());
	m_Session.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 1));
	m_Session.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK, 2));
	EXPECT_TRUE(CTestCommand::Executed().empty()) << "posting never runs a command";

	m_Session.Update();
	const std::vector<SExecution>& executed = CTestCommand::Executed();
	ASSERT_EQ(executed.size(), 2u);
	EXPECT_EQ(executed[0].value, 1);
	EXPECT_EQ(executed[0].identity, 1u);
	EXPECT_EQ(executed[1].value, 2);
	EXPECT_EQ(executed[1].identity, 2u);
	EXPECT_EQ(executed[0].sender, m_Session.GetOwnMachineId()) << "a command records the machine that posted it";
	EXPECT_EQ(m_Session.GetSynchJournal().GetCount(), 1) << "only the journaled kind is kept";
}

TEST_F(LocalServerTest, StampsTickAndIdentity)
{
	// Ticks up to 0x7FFF (32767) are stamped as they are; 40000 lies above that and is stamped 0,
	// not wrapped to 7232. The asynchronous command keeps its tick but takes no number, so its
	// identity is 0.
	struct
	{
		int32_t tick;
		bool asynchronous;
		uint16_t stamp;
		uint32_t identity;
	} cases[] = {{0, false, 0, 1}, {0x7FFF, false, 0x7FFF, 2}, {40000, false, 0, 3}, {12, true, 12, 0}};
	std::vector<std::pair<uint16_t, uint32_t>> stamps;
	// The execution record holds no tick stamp, hence the hook. It refers to a local of this test,
	// so no command may run after the body returns; the registry clears the hook later.
	CTestCommand::OnExecute() = [&](const CTestCommand& command) {
		stamps.emplace_back(command.GetTickStamp(), command.GetIdentity());
	};
	for (const auto& c : cases)
	{
		// Set anew for each case, because Update moves the tick on.
		m_Session.SetCurrentTick(c.tick);
		auto* command = new CTestCommand;
		command->SetTargetAsynchronous(c.asynchronous);
		m_Session.PostCommand(command);
		m_Session.Update();
		// The distance of c from the array's start is its index, so this demands exactly one
		// execution per case. It works because c is a reference into the array.
		ASSERT_EQ(stamps.size(), static_cast<size_t>(&c - cases + 1));
		EXPECT_EQ(stamps.back().first, c.stamp) << c.tick;
		EXPECT_EQ(stamps.back().second, c.identity) << c.tick;
	}
}

TEST_F(LocalServerTest, CommandInvalidAtPostingNeverRuns)
{
	bool valid = false;
	CTestCommand::Validity() = [&](const CTestCommand&) { return valid; };
	m_Session.PostCommand(new CTestCommand);
	// Valid again before the update, so the command can be missing only because posting already
	// refused it.
	valid = true;
	m_Session.Update();
	EXPECT_TRUE(CTestCommand::Executed().empty());
	// A null command is tolerated, both here and by the update that follows.
	m_Session.PostCommand(nullptr);
	m_Session.Update();
}

TEST_F(LocalServerTest, ValidityCheckSeesThePostingMachine)
{
	std::vector<int32_t> seen;
	CTestCommand::Validity() = [&](const CTestCommand& command) {
		seen.push_back(command.GetSenderMachine());
		return true;
	};
	m_Session.PostCommand(new CTestCommand);
	m_Session.Update();
	ASSERT_EQ(CTestCommand::Executed().size(), 1u);
	// The first check already sees the sender, so it must be set before validity is asked.
	EXPECT_EQ(seen, (std::vector<int32_t>{m_Session.GetOwnMachineId(), m_Session.GetOwnMachineId()}))
		<< "checked at posting and again before it runs";
}

TEST_F(LocalServerTest, EveryUpdateAdvancesTheTick)
{
	// Nothing is posted here: the tick advances without commands too.
	const int32_t start = m_Session.GetCurrentTick();
	m_Session.Update();
	m_Session.Update();
	EXPECT_EQ(m_Session.GetCurrentTick(), start + 2);
}

TEST_F(LocalServerTest, ConnectAndDisconnectSetTheState)
{
	CEventRecorder listener;
	m_Session.AddListener(&listener);
	// The fixture's session starts connected, so it must be disconnected first for Connect to
	// change anything.
	m_Session.Disconnect(0);
	EXPECT_EQ(m_Session.GetState(), SESSION_STATE_DISCONNECTED);
	EXPECT_TRUE(m_Session.Connect(0));
	EXPECT_TRUE(m_Session.Connect(0));
	EXPECT_EQ(m_Session.GetState(), SESSION_STATE_CONNECTED);
	// One event from three calls: the disconnect raises none, and the second Connect succeeds
	// without announcing itself again.
	EXPECT_EQ(listener.events, std::vector<int>{SESSION_EVENT_CONNECTED});
	EXPECT_EQ(m_Session.WaitForConnection(5.0), 3);
	// The session outlives this local listener and must not keep a pointer to it.
	m_Session.RemoveListener(&listener);
}

TEST_F(LocalServerTest, EveryLocalSessionRunsAPostedCommandOnce)
{
	CSession second(LocalRecord("second"));
	std::vector<std::string> sources;
	CTestCommand::OnExecute() = [&](const CTestCommand& command) { sources.push_back(command.GetSourceName()); };
	m_Session.PostCommand(new CTestCommand);
	m_Session.Update();
	second.Update();
	// A second update of the posting session shows that it does not run the command again. The
	// order of names follows the Update calls.
	m_Session.Update();
	EXPECT_EQ(sources, (std::vector<std::string>{"local", "second"}));
}

// A command for one other machine besides its sender runs on those two local sessions alone.
TEST_F(LocalServerTest, APrivateCommandRunsOnItsSendersAndItsReceiversSessionAlone)
{
	// Clone is not overridden, so a clone is a plain CTestCommand that no longer names this
	// receiver; it can be asked only of the posted object.
	class CPrivateTestCommand : public CTestCommand
	{
	public:
		CPrivateTestCommand() : CTestCommand(KEYWORD_QUIT, 3) {}
		int32_t GetPrivateReceiver() const override { return GetValue(); }
	};
	// The fixture registers no prototype for this keyword; its registry deletes this one with the
	// others.
	RegisterCommandPrototype(new CTestCommand(KEYWORD_QUIT));
	CSession receiver(LocalRecord("receiver"));
	CSession third(LocalRecord("third"));
	// Matches the value 3 that the command returns as its receiver; machine 4 must get nothing.
	receiver.SetOwnMachineId(3);
	third.SetOwnMachineId(4);
	std::vector<std::string> sources;
	CTestCommand::OnExecute() = [&](const CTestCommand& command) { sources.push_back(command.GetSourceName()); };
	m_Session.PostCommand(new CPrivateTestCommand);
	for (CSession* session : {&m_Session, &receiver, &third})
		session->Update();
	EXPECT_EQ(sources, (std::vector<std::string>{"local", "receiver"}));
}

TEST_F(LocalServerTest, FourThreadsPostingEachCommandRunsOnceWithUniqueIdentity)
{
	constexpr int THREADS = 4;
	constexpr int PER_THREAD = 10000;
	std::atomic<int> finished{0};
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; ++t)
	{
		// t is copied because the loop changes it while the thread runs.
		threads.emplace_back([this, t, &finished] {
			for (int i = 0; i < PER_THREAD; ++i)
				m_Session.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK, t * PER_THREAD + i + 1));
			++finished;
		});
	}
	// The main thread keeps updating while the others post, as the game loop would.
	while (finished < THREADS)
	{
		m_Session.Update();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	for (std::thread& thread : threads)
		thread.join();
	// Picks up commands posted after the loop's last update but before the threads ended.
	m_Session.Update();

	// The record has no lock; that works because the main thread alone calls Update and so runs
	// the commands.
	const std::vector<SExecution>& executed = CTestCommand::Executed();
	ASSERT_EQ(executed.size(), static_cast<size_t>(THREADS * PER_THREAD));
	std::set<int> values;
	std::set<uint32_t> identities;
	std::vector<int> lastOfThread(THREADS, 0);
	for (const SExecution& execution : executed)
	{
		values.insert(execution.value);
		identities.insert(execution.identity);
		// Undoes the numbering used when posting: thread 2 starts at 20001, and (20001 - 1) /
		// 10000 = 2, while 20000 still belongs to thread 1. Values start at 1, so the first one
		// exceeds the initial 0.
		const int thread = (execution.value - 1) / PER_THREAD;
		EXPECT_GT(execution.value, lastOfThread[thread]) << "one thread's commands run in its posting order";
		lastOfThread[thread] = execution.value;
	}
	EXPECT_EQ(values.size(), static_cast<size_t>(THREADS * PER_THREAD));
	EXPECT_EQ(identities.size(), static_cast<size_t>(THREADS * PER_THREAD));
	// 40000 distinct numbers with 1 as the lowest and 40000 as the highest leave no gap.
	EXPECT_EQ(*identities.begin(), 1u);
	EXPECT_EQ(*identities.rbegin(), static_cast<uint32_t>(THREADS * PER_THREAD));
}
