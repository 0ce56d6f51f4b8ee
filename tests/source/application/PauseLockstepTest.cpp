// The pause of a running game played by a host and a guest in two processes, each with the in-game state's pause on
// a hand clock of its own: what the guest's program may ask of it, and who decides whether a lift falls in the hold.
#include "../../vantorlib/network/EnetTestSupport.h"
#include "../../vantorlib/script/ScriptTestSupport.h"
#include "LockstepVersion.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "HandClock.h"
#include "application/Idler.h"
#include "core/LogChannels.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t PAUSE_HOST_MACHINE = 1;
constexpr int32_t PAUSE_GUEST_MACHINE = 2;
// The most one step of either machine waits for the other; a loaded machine is slower, never wrong.
constexpr double PAUSE_STEP_SECONDS = 20.0;

// One machine of the game: the players "Host" and "Guest", the in-game state's pause and its session.
class CPauseMachine
{
public:
	explicit CPauseMachine(CSession& session)
		: m_Session(session)
	{
		CGameState* state = CGameState::GetInstance();
		state->SetIdler(&m_Idler);
		state->AddPlayer(CPlayerInfo("Host", PAUSE_HOST_MACHINE));
		state->AddPlayer(CPlayerInfo("Guest", PAUSE_GUEST_MACHINE));
		m_Idler.SetMultiplayer(true);
	}
	~CPauseMachine() { CGameState::DestroyInstance(); }
	CPauseMachine(const CPauseMachine&) = delete;
	CPauseMachine& operator=(const CPauseMachine&) = delete;

	// The guest's machine joins the game, running what the host ran before; false when it could not join.
	bool Join()
	{
		if (m_Session.WaitForConnection(0.4) != 3 || !m_Session.Connect(0))
			return false;
		m_Session.Synchronize();
		return true;
	}
	// Frames until the condition holds; false when the other machine never brought it about.
	bool RunUntil(const std::function<bool()>& done)
	{
		return ::RunUntil(done, [this] { m_Session.Update(); }, PAUSE_STEP_SECONDS);
	}
	void Post(CCommand* command) { m_Session.PostCommand(command); }
	void Post(bool pause, const std::string& player) { Post(new CPauseGameCommand(Player(player), pause)); }
	static const CPlayerInfo& Player(const std::string& name)
	{
		return *CGameState::GetInstance()->FindPlayerByName(name);
	}
	const CIdler& GetIdler() const { return m_Idler; }

private:
	CSession& m_Session;
	CIdler m_Idler;
};

// The guest's session for the host at the port.
CSession GuestSession(uint16_t port)
{
	return CSession(CGameInfo("guest", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
}

// A pause command as another machine's program may write it.
CCommand* ForgedPause(const std::string& text)
{
	return ReadCommand(*ScriptReaderOver("pausegame = { " + text + " }", false));
}

// The pause as a machine reports it: paused, forced, the cause and the pausing player (0 nobody, 1 the host, 2 the
// guest).
std::vector<int32_t> DescribePause(const CIdler& idler)
{
	const SPauseRequest pausing = idler.GetPausingRequest();
	const int32_t who = pausing.playerName == "Host" ? PAUSE_HOST_MACHINE : pausing.playerName == "Guest" ? PAUSE_GUEST_MACHINE : 0;
	return {idler.IsPaused() ? 1 : 0, idler.IsForcedPause() ? 1 : 0, pausing.cause, who};
}

int32_t CountLines(const CCapturedLog& log, const std::string& part)
{
	int32_t count = 0;
	for (const std::string& text : log.On(LOG_MESSAGING_DEBUG))
		count += text.find(part) != std::string::npos ? 1 : 0;
	return count;
}

class PauseLockstepTest : public testing::Test
{
protected:
	void SetUp() override
	{
		SetSystemInterface(new CHandClockSystem);
		CHandClock::Seconds() = 100.0;
		CommandRegistryDeleteAll();
		RegisterGameCommands();
	}
	void TearDown() override
	{
		CommandRegistryDeleteAll();
		DestroySystemInterface();
	}

	// A new game: the host's machine plays while the guest runs in a process of its own; the guest's report. The
	// host's machine is set up once the guest's process runs on its own copy of everything.
	std::vector<int32_t> Play(const std::function<std::vector<int32_t>(uint16_t)>& guest,
		const std::function<void(CPauseMachine&)>& hostFrame)
	{
		m_Log.reset();
		m_Log = std::make_unique<CCapturedLog>();
		CSession session(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
		std::unique_ptr<CPauseMachine> host;
		const SChildResult result = RunChildProcess([&] { return guest(session.GetPort()); }, [&] {
			if (!host)
				host = std::make_unique<CPauseMachine>(session);
			session.Update();
			if (session.GetMachines().GetCount() == 2)
				hostFrame(*host);
		}, 3 * PAUSE_STEP_SECONDS);
		EXPECT_TRUE(result.exited);
		EXPECT_EQ(result.exitCode, 0);
		if (host)
			m_HostPause = DescribePause(host->GetIdler());
		return result.report;
	}

	// The host's pause commands lost so far.
	int32_t CountRefusedPauses() const { return CountLines(*m_Log, "COMMAND LOST! pausegame"); }

	std::unique_ptr<CCapturedLog> m_Log;
	std::vector<int32_t> m_HostPause;
};
}

// A guest's program asks for a forced pause, and for pauses the host alone makes for a player (a lagging or a lost
// one) or that name another's mismatch: the host refuses each and logs it, nobody is blamed, and the guest's own pause
// and lift still run on both machines.
TEST_F(PauseLockstepTest, TheHostRefusesTheGuestsForcedPausesAndPausesForOthers)
{
	const std::vector<int32_t> guest = Play([](uint16_t port) -> std::vector<int32_t> {
		CSession session = GuestSession(port);
		CPauseMachine machine(session);
		if (!machine.Join())
			return {};
		machine.Post(ForgedPause("name = \"Guest\" value = yes option = yes"));
		machine.Post(ForgedPause("name = \"Guest\" value = yes option = yes type = 2 who = \"Host\""));
		machine.Post(new CPauseGameCommand(machine.Player("Guest"), true, SPauseRequest::CAUSE_LAG, "Host"));
		machine.Post(new CPauseGameCommand(machine.Player("Guest"), true, SPauseRequest::CAUSE_LOST_PLAYER, "Host"));
		machine.Post(new CPauseGameCommand(machine.Player("Guest"), true, SPauseRequest::CAUSE_OUT_OF_SYNC, "Host"));
		machine.Post(true, "Guest");
		if (!machine.RunUntil([&] { return machine.GetIdler().IsPaused(); }))
			return {-1};
		std::vector<int32_t> report = DescribePause(machine.GetIdler());
		machine.Post(false, "Guest");
		machine.RunUntil([&] { return !machine.GetIdler().IsPaused(); });
		const std::vector<int32_t> lifted = DescribePause(machine.GetIdler());
		report.insert(report.end(), lifted.begin(), lifted.end());
		return report;
	}, [](CPauseMachine&) {});
	// Paused by the guest's own pause alone, then going on.
	const std::vector<int32_t> paused{1, 0, SPauseRequest::CAUSE_PLAYER, PAUSE_GUEST_MACHINE};
	const std::vector<int32_t> running{0, 0, SPauseRequest::CAUSE_PLAYER, PAUSE_GUEST_MACHINE};
	std::vector<int32_t> expected = paused;
	expected.insert(expected.end(), running.begin(), running.end());
	EXPECT_EQ(guest, expected);
	EXPECT_EQ(m_HostPause, running);
	EXPECT_EQ(CountRefusedPauses(), 5);
}

// The host pauses; the guest's player lifts the pause about 30 seconds later. The guest runs each command later than
// the host (0.6 seconds the pause, 0.3 the lift), so the two clocks tell the lift apart from the hold differently:
// the host's judges for both machines, which end alike, and a lift it refuses is logged.
TEST_F(PauseLockstepTest, TheHostsClockJudgesALiftInTheHoldForBothMachines)
{
	const struct
	{
		const char* name;
		double hostLift;
		double guestLift;
		bool running;
	} cases[] = {
		{"30.2 seconds on the host's clock, 29.9 on the guest's", 130.2, 130.5, true},
		{"29.8 seconds on the host's clock, 29.5 on the guest's", 129.8, 130.1, false},
	};
	for (const auto& c : cases)
	{
		bool paused = false;
		bool told = false;
		const std::vector<int32_t> guest = Play([&c](uint16_t port) -> std::vector<int32_t> {
			CHandClock::Seconds() = 100.6;
			CSession session = GuestSession(port);
			CPauseMachine machine(session);
			if (!machine.Join())
				return {};
			CGameState* state = CGameState::GetInstance();
			const int speed = state->GetSpeed();
			if (!machine.RunUntil([&] { return machine.GetIdler().IsPaused(); }))
				return {-1};
			CHandClock::Seconds() = c.guestLift;
			machine.Post(false, "Guest");
			// The host tells the guest it has run the lift, or refused it, by a change of speed.
			machine.RunUntil([&] { return state->GetSpeed() != speed; });
			return DescribePause(machine.GetIdler());
		}, [&](CPauseMachine& host) {
			if (!paused)
			{
				host.Post(true, "Host");
				paused = true;
			}
			else if (host.GetIdler().IsPaused())
				CHandClock::Seconds() = c.hostLift;
			const bool decided = !host.GetIdler().IsPaused() || CountRefusedPauses() == 1;
			if (paused && CHandClock::Seconds() == c.hostLift && decided && !told)
			{
				host.Post(new CIncreaseGameSpeedCommand());
				told = true;
			}
		});
		const std::vector<int32_t> expected{c.running ? 0 : 1, 0, SPauseRequest::CAUSE_PLAYER, PAUSE_HOST_MACHINE};
		EXPECT_EQ(guest, expected) << c.name;
		EXPECT_EQ(m_HostPause, expected) << c.name;
		EXPECT_EQ(CountRefusedPauses(), c.running ? 0 : 1) << c.name;
		CHandClock::Seconds() = 100.0;
	}
}
