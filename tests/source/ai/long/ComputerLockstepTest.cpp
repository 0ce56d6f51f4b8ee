// A host and a client in two processes play five years of the sample world from 1700.1.1 with every country run by
// the computer: only the host's computer players think, the client runs the commands they send, and both machines
// stay in step and end with the same state. The host plays as fast as the machine allows, held to two days ahead of
// the client, and waits for the network only while it has nothing else to do.
#include "../../application/MountedFolder.h"
#include "../../application/LockstepPacer.h"
#include "../../application/LockstepVersion.h"
#include "../../application/SampleWorld.h"
#include "../../gamestate/GameStateTestSupport.h"
#include "../../../vantorlib/network/EnetTestSupport.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "TestTimeStretch.h"
#include "core/LogChannels.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/GameState.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
const CDate LOCKSTEP_START = CDate::FromString("1700.1.1");
const CDate LOCKSTEP_END = CDate::FromString("1705.1.1");
// Nets for a machine that hangs, never measures: the client gives up first and still reports, the host a minute
// later. Stretched under the sanitizers, which run the same five years several times slower.
constexpr double CLIENT_NET_SECONDS = 300.0 * TEST_TIME_STRETCH;
constexpr double HOST_NET_SECONDS = CLIENT_NET_SECONDS + 60.0 * TEST_TIME_STRETCH;


CGameState& State()
{
	return *CGameState::GetInstance();
}

// The client reports the hour it stopped at, whether it fell out of sync, and its checksum list.
std::vector<int32_t> RunClient(uint16_t port, CLockstepPacer& pacer)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = State();
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	std::vector<int32_t> report;
	if (client.WaitForConnection(0.4) != 3 || !client.Connect(0))
		return report;
	client.Synchronize();
	// The client's own computer players never think: it only runs what the host sends. It stops once it falls out
	// of step.
	RunUntil([&] { return state.GetDate() >= LOCKSTEP_END || state.IsOutOfSync(); }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
	}, CLIENT_NET_SECONDS);

	report = {state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0};
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}
}

TEST(ComputerLockstep, FiveComputerYearsOnTwoMachinesStayInStep)
{
	const auto began = std::chrono::steady_clock::now();
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	ASSERT_TRUE(LoadSampleWorld(true));
	{
		// The same new game on both machines, every country the computer's.
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(LOCKSTEP_START, 1700, "computer_lockstep", error)) << error;
	}
	ASSERT_FALSE(State().GetAIControllers().empty());

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CRecordingIdler idler(&host);
	CGameState& state = State();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	CLockstepPacer pacer(LOCKSTEP_START, LOCKSTEP_END);
	const SChildResult result = RunChildProcess([&] { return RunClient(host.GetPort(), pacer); }, [&] {
		if (!seated)
		{
			state.SetIdler(&idler);
			state.SetGameRunning(true);
			seated = true;
		}
		// A day at a time once the client is in, each posted once the day before has run here and the computer
		// players have all had their turn of it. The host waits for the network only while it has nothing to do.
		const auto thinking = [&] {
			return host.GetMachines().GetCount() == 2 && !(state.GetAIPassPosition() >= 0 && state.IsAIPassComplete());
		};
		pacer.SetHostWait(host, state, thinking());
		host.Update();
		if (thinking())
			state.RunAIPass();
		else
			pacer.PostDay(host, state);
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
	}, HOST_NET_SECONDS);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 2u) << "the client did not join";
	const int32_t clientHour = result.report[0];
	const std::vector<int32_t> clientList(result.report.begin() + 2, result.report.end());
	EXPECT_GE(clientHour, LOCKSTEP_END.GetHours()) << "the client played the five years";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	ASSERT_FALSE(clientList.empty());
	EXPECT_EQ(clientList, lists[clientHour]) << "the same state at the same hour";
	for (std::size_t i = 0; i < clientList.size() && i < lists[clientHour].size(); ++i)
	{
		if (clientList[i] != lists[clientHour][i])
			std::cout << "The checksum list differs at " << i << " on " << CDate(clientHour).ToString() << std::endl;
	}
	// What the client sent in the name of a computer-run country the host refused; only the host's players act.
	int lost = 0;
	for (const std::string& line : log.On(LOG_MESSAGING_DEBUG))
		lost += line.find("COMMAND LOST!") != std::string::npos ? 1 : 0;
	std::cout << "Commands from the client refused: " << lost << std::endl;
	std::cout << "Five years in lockstep: "
			  << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() << " s" << std::endl;

	UnloadSampleWorld();
}
