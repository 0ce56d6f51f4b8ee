/*
 * Runs a host session in this process and a client session in a child process and compares what
 * the two executed. The host journals one command before the client exists and posts two more once
 * it has joined, and the client adds one of its own. The child sends back its list as plain
 * integers, and both lists must agree in value, identity and order.
 */
#include "ChildProcess.h"
#include "EnetTestSupport.h"
#include "NetworkTestSupport.h"

#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/Version.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
	// Value 1 from the journal, 2 and 3 posted by the host after the join, and the client's 100.
	constexpr int EXPECTED_COMMANDS = 4;
	constexpr int CLIENT_COMMAND = 100;

	// The joining machine, in the child process: joins, replays the journal, posts one command and
	// reports every command it executed as pairs of value and identity.
	std::vector<int32_t> RunClient(uint16_t port)
	{
		// The test has already executed command 1 as the host by the time the client runs; without
		// clearing, that run could be counted as the client's.
		CTestCommand::Executed().clear();
		CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, GameVersion()));
		std::vector<int32_t> report;
		if (client.WaitForConnection(0.4) == 3 && client.Connect(0))
		{
			client.Synchronize();
			client.PostCommand(new CTestCommand(KEYWORD_STARTGAME, CLIENT_COMMAND));
			RunUntil([] { return CTestCommand::Executed().size() >= EXPECTED_COMMANDS; }, [&] { client.Update(); }, 5.0);
			// A little longer: a command executed twice would show now.
			for (int update = 0; update < 5; ++update)
				client.Update();
			// The count goes first and a value and an identity follow for each command, so four
			// commands make nine numbers. A lone -1 stands for a failed join.
			report.push_back(static_cast<int32_t>(CTestCommand::Executed().size()));
			for (const SExecution& execution : CTestCommand::Executed())
			{
				report.push_back(execution.value);
				report.push_back(static_cast<int32_t>(execution.identity));
			}
		}
		else
		{
			report.push_back(-1);
		}
		return report;
	}
}

TEST(HostAndClientProcessTest, ClientCommandRunsOnceOnBothInTheOrderOfTheHost)
{
	CTestCommandRegistry registry;
	// Port 0 lets the system choose a free port; the client asks the session for the real one.
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, GameVersion()));
	host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 1));   // journaled before anyone joins
	host.Update();
	ASSERT_EQ(CTestCommand::Executed().size(), 1u);

	bool posted = false;
	const SChildResult result = RunChildProcess([&host] { return RunClient(host.GetPort()); }, [&] {
		host.Update();
		// Two machines are the host and the client. The flag keeps the later updates, which also
		// see two, from posting again.
		if (!posted && host.GetMachines().GetCount() == 2)
		{
			host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 2));
			host.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK, 3));
			posted = true;
		}
	}, 10.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);

	const std::vector<int32_t>& report = result.report;
	ASSERT_FALSE(report.empty());
	ASSERT_EQ(report[0], EXPECTED_COMMANDS) << "-1: the client did not join";
	std::vector<std::pair<int, uint32_t>> onClient;
	for (std::size_t i = 1; i + 1 < report.size(); i += 2)
		onClient.emplace_back(report[i], static_cast<uint32_t>(report[i + 1]));

	std::vector<std::pair<int, uint32_t>> onHost;
	for (const SExecution& execution : CTestCommand::Executed())
		onHost.emplace_back(execution.value, execution.identity);
	ASSERT_EQ(onHost.size(), static_cast<std::size_t>(EXPECTED_COMMANDS));
	EXPECT_EQ(onClient, onHost) << "the same commands, once each, in the host's order, with the host's identities";
	EXPECT_EQ(std::count_if(onHost.begin(), onHost.end(), [](const auto& entry) { return entry.first == CLIENT_COMMAND; }), 1);
	for (const SExecution& execution : CTestCommand::Executed())
	{
		// The host is machine 1 and the first client to join is machine 2.
		const int32_t expected = execution.value == CLIENT_COMMAND ? 2 : 1;
		EXPECT_EQ(execution.sender, expected) << "the host records which machine sent each command";
	}
}
