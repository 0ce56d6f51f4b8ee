// A host and a client in two processes play the same hours: their checksum lists agree until one side
// changes a value, and the host refuses the clock commands a client may not send.
#include "GameStateTestSupport.h"
#include "../application/LockstepVersion.h"

#include "../../vantorlib/network/EnetTestSupport.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "core/LogChannels.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/PauseGameCommand.h"

#include <map>

namespace
{
	const CDate START = CDate::FromString("1444.11.11.7");
	// The client asks for what it may not do a few hours in, the host speeds up and pauses after that,
	// the client drifts after a day and stops after three.
	const CDate CLIENT_ASKS(START.GetHours() + 4);
	const CDate HOST_SPEEDS_UP(START.GetHours() + 6);
	const CDate HOST_PAUSES(START.GetHours() + 8);
	const CDate CLIENT_DRIFTS(START.GetHours() + CDate::HOURS_PER_DAY);
	const CDate CLIENT_STOPS(START.GetHours() + 3 * CDate::HOURS_PER_DAY);
	// Every frame is long enough for a tick at any speed.
	const float FRAME_SECONDS = 2.0f;

	enum EName : int32_t
	{
		NAME_OTHER,
		NAME_HOST,
		NAME_GUEST,
	};


	CGameState* StartGame(CRecordingIdler& idler)
	{
		CGameState* state = CGameState::GetInstance();
		state->SetIdler(&idler);
		state->AddPlayer(CPlayerInfo("Host", 1));
		state->AddPlayer(CPlayerInfo("Guest", 2));
		state->SetDate(START);
		return state;
	}

	int32_t Count(const CCapturedLog& log, uint32_t channel, const std::string& part)
	{
		int32_t count = 0;
		for (const std::string& text : log.On(channel))
			count += text.find(part) != std::string::npos ? 1 : 0;
		return count;
	}

	// What a machine reports of its game.
	struct SReport
	{
		int32_t speed = -1;
		std::vector<int32_t> pauses;
		int32_t reportsBeforeDrift = -1;
		int32_t reports = 0;
		int32_t driftedEntries = 0;
		int32_t outOfSync = 0;
		int32_t popups = 0;
		int32_t listDate = 0;
		std::vector<int32_t> list;

		void Fill(const CGameState& state, const CRecordingIdler& idler)
		{
			speed = state.GetSpeed();
			for (const std::string& name : idler.pauses)
				pauses.push_back(name == "Host" ? NAME_HOST : name == "Guest" ? NAME_GUEST : NAME_OTHER);
			outOfSync = state.IsOutOfSync() ? 1 : 0;
			popups = static_cast<int32_t>(idler.popups.size());
		}
		std::vector<int32_t> Encode() const
		{
			std::vector<int32_t> words{speed, reportsBeforeDrift, reports, driftedEntries, outOfSync, popups, listDate};
			words.push_back(static_cast<int32_t>(pauses.size()));
			words.insert(words.end(), pauses.begin(), pauses.end());
			words.insert(words.end(), list.begin(), list.end());
			return words;
		}
		static SReport Decode(const std::vector<int32_t>& words)
		{
			SReport report;
			if (words.size() < 8)
				return report;
			report.speed = words[0];
			report.reportsBeforeDrift = words[1];
			report.reports = words[2];
			report.driftedEntries = words[3];
			report.outOfSync = words[4];
			report.popups = words[5];
			report.listDate = words[6];
			const std::size_t pauses = static_cast<std::size_t>(words[7]);
			report.pauses.assign(words.begin() + 8, words.begin() + 8 + pauses);
			report.list.assign(words.begin() + 8 + pauses, words.end());
			return report;
		}
	};

	// The client, in the child process: plays three days, asks for a speed change and a pause in the
	// host's name early on, and changes a flag of its own after the first day.
	std::vector<int32_t> RunClient(uint16_t port)
	{
		CCapturedLog log;
		CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
		CRecordingIdler idler(&client);
		CGameState* state = StartGame(idler);
		SReport report;
		if (client.WaitForConnection(0.4) == 3 && client.Connect(0))
		{
			client.Synchronize();
			bool asked = false;
			bool drifted = false;
			RunUntil([&] { return state->GetDate() >= CLIENT_STOPS; }, [&] {
				state->AdvanceTime(FRAME_SECONDS);
				client.Update();
				if (!asked && state->GetDate() >= CLIENT_ASKS)
				{
					client.PostCommand(new CIncreaseGameSpeedCommand());
					client.PostCommand(new CPauseGameCommand(state->GetPlayer(1), true));
					asked = true;
				}
				if (!drifted && state->GetDate() >= CLIENT_DRIFTS)
				{
					report.listDate = state->GetDate().GetHours();
					report.list = state->GetChecksumList();
					report.reportsBeforeDrift = Count(log, LOG_ERROR, "Games out of sync:");
					state->GetGlobalFlags().SetFlag("drifted", state->GetDate());
					drifted = true;
				}
			}, 15.0);
			report.Fill(*state, idler);
			report.reports = Count(log, LOG_ERROR, "Games out of sync:");
			report.driftedEntries = Count(log, LOG_ERROR, " *");
		}
		return report.Encode();
	}
}

TEST(LockstepProcessTest, HostAndClientKeepEqualChecksumsAndTheHostDecidesTheClock)
{
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));

	CCapturedLog log;
	CRecordingIdler idler(&host);
	CGameState* state = nullptr;
	std::map<int32_t, std::vector<int32_t>> lists;
	bool spedUp = false;
	bool paused = false;
	const SChildResult result = RunChildProcess([&host] { return RunClient(host.GetPort()); }, [&] {
		if (state == nullptr)
			state = StartGame(idler);
		// The clock starts once the client is in, so that it sees every tick.
		if (host.GetMachines().GetCount() == 2)
			state->AdvanceTime(FRAME_SECONDS);
		host.Update();
		lists[state->GetDate().GetHours()] = state->GetChecksumList();
		if (!spedUp && state->GetDate() >= HOST_SPEEDS_UP)
		{
			host.PostCommand(new CIncreaseGameSpeedCommand());
			spedUp = true;
		}
		if (!paused && state->GetDate() >= HOST_PAUSES)
		{
			host.PostCommand(new CPauseGameCommand(state->GetPlayer(1), true));
			paused = true;
		}
	}, 20.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	const SReport client = SReport::Decode(result.report);
	ASSERT_FALSE(client.list.empty()) << "the client did not join or did not play a day";

	EXPECT_EQ(client.list, lists[client.listDate]) << "the same list for the same hour";
	EXPECT_EQ(client.reportsBeforeDrift, 0);
	EXPECT_EQ(client.reports, 1) << "one report while the games stay apart";
	EXPECT_EQ(client.driftedEntries, 1) << "the state's sum differs, the random entries do not";
	EXPECT_EQ(client.outOfSync, 1);
	EXPECT_EQ(client.popups, 1);

	SReport own;
	own.Fill(*state, idler);
	EXPECT_EQ(own.outOfSync, 0) << "the host compares with itself";
	EXPECT_EQ(own.speed, 1) << "the host's speed up ran, the client's did not";
	EXPECT_EQ(client.speed, 1);
	// The host's pause, then the one the client asked for in its own name when it drifted.
	const std::vector<int32_t> pauses{NAME_HOST, NAME_GUEST};
	EXPECT_EQ(own.pauses, pauses);
	EXPECT_EQ(client.pauses, pauses) << "the pause in the host's name from the client was refused";
	EXPECT_EQ(Count(log, LOG_MESSAGING_DEBUG, "COMMAND LOST! increase_game_speed"), 1);
	EXPECT_EQ(Count(log, LOG_MESSAGING_DEBUG, "COMMAND LOST! pausegame"), 1);

	CGameState::DestroyInstance();
	CommandRegistryDeleteAll();
}
