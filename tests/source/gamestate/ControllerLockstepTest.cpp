// A host and a client in two processes: the client's claim on the host player's country is refused on the host
// before and while the game runs, so the client never passes the owner check of that country's commands; a
// country no player holds it may still take.
#include "GameStateTestSupport.h"
#include "../application/LockstepVersion.h"
#include "../country/CountryTestSupport.h"

#include "../../vantorlib/network/EnetTestSupport.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "core/LogChannels.h"
#include "country/GoBankruptCommand.h"
#include "gamestate/SetControllerCommand.h"

namespace
{
	const CDate START = CDate::FromString("1444.11.11.7");
	// The client claims the host's country early on, again once the game runs, and then takes a free one.
	const CDate CLAIM_BEFORE(START.GetHours() + 2);
	const CDate CLAIM_WHILE_RUNNING(START.GetHours() + CDate::HOURS_PER_DAY);
	const CDate TAKE_FREE(START.GetHours() + 2 * CDate::HOURS_PER_DAY);
	const CDate CLIENT_STOPS(START.GetHours() + 3 * CDate::HOURS_PER_DAY);
	// Every frame is long enough for a tick.
	const float FRAME_SECONDS = 2.0f;
	constexpr int32_t HOST_MACHINE = 1;
	constexpr int32_t GUEST_MACHINE = 2;

	CCountryTag Tag(const char* letters)
	{
		return CountryDatabase::GetInstance()->FindTag(letters);
	}

	// Both machines: the countries FRA, GBR and VAL; the host's player leads France, the guest has no country yet.
	CGameState* StartGame(CRecordingIdler& idler, bool host)
	{
		LoadCountryDatabase("FRA = { }\nGBR = { }\nVAL = { }\nREB = { }\n");
		CGameState* state = CGameState::GetInstance();
		state->SetIdler(&idler);
		state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CPlayerInfo hostPlayer("Host", HOST_MACHINE);
		hostPlayer.SetTag(Tag("FRA"));
		state->AddPlayer(hostPlayer);
		state->AddPlayer(CPlayerInfo("Guest", GUEST_MACHINE));
		state->SetController(Tag("FRA"), Tag("FRA").GetIndex(),
			host ? CGameState::CONTROLLER_LOCAL_PLAYER : CGameState::CONTROLLER_REMOTE_PLAYER);
		state->SetDate(START);
		return state;
	}

	// The claim on France, with an order for France the owner check decides.
	void ClaimFrance(CSession& client)
	{
		client.PostCommand(new CSetControllerCommand(Tag("FRA"), CCountryTag(), GUEST_MACHINE));
		client.PostCommand(new CGoBankruptCommand(Tag("FRA")));
	}

	int32_t Count(const CCapturedLog& log, const std::string& part)
	{
		int32_t count = 0;
		for (const std::string& text : log.On(LOG_MESSAGING_DEBUG))
			count += text.find(part) != std::string::npos ? 1 : 0;
		return count;
	}

	// What the client sees at the end: the guest's country, the host player's country and the controllers of
	// France and Britain.
	std::vector<int32_t> RunClient(uint16_t port)
	{
		CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
		CRecordingIdler idler(&client);
		CGameState* state = StartGame(idler, false);
		if (client.WaitForConnection(0.4) != 3 || !client.Connect(0))
			return {};
		client.Synchronize();
		int step = 0;
		RunUntil([&] { return state->GetDate() >= CLIENT_STOPS; }, [&] {
			state->AdvanceTime(FRAME_SECONDS);
			client.Update();
			if (step == 0 && state->GetDate() >= CLAIM_BEFORE)
				ClaimFrance(client);
			else if (step == 1 && state->GetDate() >= CLAIM_WHILE_RUNNING)
			{
				state->SetGameRunning(true);
				ClaimFrance(client);
			}
			else if (step == 2 && state->GetDate() >= TAKE_FREE)
				client.PostCommand(new CSetControllerCommand(Tag("GBR"), CCountryTag(), GUEST_MACHINE));
			else
				return;
			++step;
		}, 20.0);
		return {state->FindPlayer(GUEST_MACHINE)->GetTag().GetIndex(), state->FindPlayer(HOST_MACHINE)->GetTag().GetIndex(),
			state->GetController(Tag("FRA").GetIndex()), state->GetController(Tag("GBR").GetIndex())};
	}
}

TEST(ControllerLockstep, AClientCannotTakeTheHostPlayersCountryButMayTakeAFreeOne)
{
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CTextDatabase::Create("FRA;Frankmark;\nGBR;Brennish Crown;\nVAL;Valdoria;\n", 1);
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));

	CCapturedLog log;
	CRecordingIdler idler(&host);
	CGameState* state = nullptr;
	// Whether the game ran when each claim on France was refused.
	std::vector<bool> runningAtRefusal;
	const SChildResult result = RunChildProcess([&host] { return RunClient(host.GetPort()); }, [&] {
		if (state == nullptr)
			state = StartGame(idler, true);
		if (host.GetMachines().GetCount() == 2)
			state->AdvanceTime(FRAME_SECONDS);
		host.Update();
		const int32_t refused = Count(log, "COMMAND LOST! set_controller");
		while (static_cast<int32_t>(runningAtRefusal.size()) < refused)
		{
			runningAtRefusal.push_back(state->IsGameRunning());
			// The game starts once the first claim is refused.
			state->SetGameRunning(true);
		}
	}, 30.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_EQ(result.report.size(), 4u) << "the client did not join or did not play";

	EXPECT_EQ(runningAtRefusal, (std::vector<bool>{false, true}));
	EXPECT_EQ(Count(log, "COMMAND LOST! go_bankrupt"), 2) << "the orders for France from the client";
	EXPECT_FALSE(CGoBankruptCommand(Tag("FRA")).IsAllowedFrom(GUEST_MACHINE));
	EXPECT_TRUE(CGoBankruptCommand(Tag("GBR")).IsAllowedFrom(GUEST_MACHINE)) << "the free country it took";
	EXPECT_EQ(state->FindPlayer(HOST_MACHINE)->GetTag(), Tag("FRA"));
	EXPECT_EQ(state->GetController(Tag("FRA").GetIndex()), CGameState::CONTROLLER_LOCAL_PLAYER);
	EXPECT_EQ(state->FindPlayer(GUEST_MACHINE)->GetTag(), Tag("GBR"));
	EXPECT_EQ(state->GetController(Tag("GBR").GetIndex()), CGameState::CONTROLLER_REMOTE_PLAYER);

	// The client sees the same seats from its side.
	const std::vector<int32_t> client{Tag("GBR").GetIndex(), Tag("FRA").GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER,
		CGameState::CONTROLLER_LOCAL_PLAYER};
	EXPECT_EQ(result.report, client);

	CGameState::DestroyInstance();
	CountryDatabase::DestroyInstance();
	SetTextDatabase(nullptr);
	CommandRegistryDeleteAll();
}
