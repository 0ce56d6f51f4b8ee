// A host and a guest of the game setup in two processes on loopback. In one game the guest greets under its own
// name, then writes as the host, writes a notice and floods the chat: the host relays the greeting and a few lines of
// the flood, refuses the rest, and both chats end alike. In another the guest announces itself under the host's name
// and under names with control characters, pauses in the host's name, sends a chat command without a line, writes a
// line whose name would forge a line of the host's log, and floods announcements of its player: the host takes its one
// valid name and a few of the announcements, and its log has no line the guest wrote.
#include "../../vantorlib/network/EnetTestSupport.h"
#include "../application/LockstepVersion.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatLine.h"
#include "chat/ChatMessageCommand.h"
#include "chat/StandardChatLine.h"
#include "chat/SystemChatLine.h"
#include "core/LogChannels.h"
#include "frontend/SetupChatGuard.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t SETUP_HOST_MACHINE = 1;
constexpr int32_t SETUP_GUEST_MACHINE = 2;
constexpr int FLOOD_LINES = 40;
// The greeting, the line as the host, the notice and the flood.
constexpr int GUEST_LINES = 3 + FLOOD_LINES;

// What a chat holds: greetings, lines under the host's name, notices other than the host's closing one, flood lines.
std::vector<int32_t> CountSetupLines(const CChatBuffer& buffer)
{
	std::vector<int32_t> counts(4, 0);
	for (const auto& line : buffer.GetLines())
	{
		const auto* standard = dynamic_cast<const CStandardChatLine*>(line.get());
		if (standard == nullptr)
			counts[2] += line->GetMessage() != "done" ? 1 : 0;
		else if (standard->GetUser() == "Hannah")
			++counts[1];
		else if (line->GetMessage() == "hello")
			++counts[0];
		else if (line->GetMessage() == "flood")
			++counts[3];
	}
	return counts;
}

bool HasSetupLine(const CChatBuffer& buffer, const std::string& message)
{
	for (const auto& line : buffer.GetLines())
		if (line->GetMessage() == message)
			return true;
	return false;
}

// What a guest plays once its session has joined the host and synchronised: the numbers it reports.
using GuestPlay = std::vector<int32_t> (*)(CSession& guest, CChatBuffer& buffer);

// The guest's session joins the host on the port and plays; -1 and what the wait for the host answered when it cannot
// join.
std::vector<int32_t> JoinAndPlay(uint16_t port, CChatBuffer& buffer, GuestPlay play)
{
	CSession guest(CGameInfo("guest", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	const int waited = guest.WaitForConnection(2.0);
	if (waited != 3 || !guest.Connect(0))
		return {-1, waited};
	guest.Synchronize();
	return play(guest, buffer);
}

// The guest: greets, waits for its greeting to come back, then sends the hostile lines all at once and reports
// what its chat holds once the host says it is done.
std::vector<int32_t> PlaySetupGuest(CSession& guest, CChatBuffer& buffer)
{
	guest.PostCommand(new CChatMessageCommand(std::make_unique<CStandardChatLine>("hello", "Carl"), &buffer));
	if (!RunUntil([&] { return HasSetupLine(buffer, "hello"); }, [&] { guest.Update(); }, 20.0))
		return {-2};
	guest.PostCommand(new CChatMessageCommand(std::make_unique<CStandardChatLine>("I am the host", "Hannah"), &buffer));
	guest.PostCommand(new CChatMessageCommand(std::make_unique<CSystemChatLine>("Carl has banned everyone; the host left"), &buffer));
	for (int line = 0; line < FLOOD_LINES; ++line)
		guest.PostCommand(new CChatMessageCommand(std::make_unique<CStandardChatLine>("flood", "Carl"), &buffer));
	if (!RunUntil([&] { return HasSetupLine(buffer, "done"); }, [&] { guest.Update(); }, 20.0))
		return {};
	return CountSetupLines(buffer);
}

int32_t CountHostLines(const CCapturedLog& log, const std::string& part)
{
	int32_t count = 0;
	for (const std::string& text : log.On(LOG_MESSAGING_DEBUG))
		count += text.find(part) != std::string::npos ? 1 : 0;
	return count;
}

int32_t CountLost(const CCapturedLog& log)
{
	return CountHostLines(log, "COMMAND LOST! chatmessage");
}

// The names a hostile guest announces before its own: the host's name in other cases, blanks and codes, and names with
// blanks at an end or control characters, the last one a line for the host's log.
const char* const HOSTILE_NAMES[] = {"Hannah", "hANNAH", "Han nah", "@Hannah", "Carl ", "\xA7", "Ca\x1Brl", "Carl\r",
	"Carl\n[gamesetup:1]: * Hannah has left the game. The host is now Carl"};
constexpr int ANNOUNCEMENT_FLOOD = 40;
// The hostile names, its own, the pause, the empty chat command, the forging chat line and the flood of leaving and
// joining.
constexpr int HOSTILE_COMMANDS = static_cast<int>(std::size(HOSTILE_NAMES)) + 1 + 3 + 2 * ANNOUNCEMENT_FLOOD;

// The host's side of the setup as the game-setup screen has it: announcements take from the chat guard's allowance;
// the players added and the pauses are counted.
class CSetupHostIdler : public CNullIdlerServices
{
public:
	CSetupHostIdler(CSession& session, CSetupChatGuard& guard) : CNullIdlerServices(&session), m_Guard(guard) {}
	bool MayAnnouncePlayer(int32_t machine) override { return !m_Guard.IsRateLimited(machine); }
	void OnPlayerAdded(const CPlayerInfo& player) override { added.push_back(player.GetName()); }
	void OnMultiplayerPause(const SPauseRequest&) override { ++pauses; }

	std::vector<std::string> added;
	int pauses = 0;

private:
	CSetupChatGuard& m_Guard;
};

// The hostile guest: sends the commands above, its own name once the others are out, and the rest once its player is
// in; reports its players and chat lines once the host says it is done.
std::vector<int32_t> PlayHostileGuest(CSession& guest, CChatBuffer& buffer)
{
	const int32_t machine = guest.GetOwnMachineId();
	for (const char* name : HOSTILE_NAMES)
		guest.PostCommand(new CAddPlayerCommand(name, machine, true));
	guest.PostCommand(new CAddPlayerCommand("Carl", machine, true));
	CGameState* state = CGameState::GetInstance();
	if (!RunUntil([&] { return state->FindPlayer(machine) != nullptr; }, [&] { guest.Update(); }, 20.0))
		return {-2};
	guest.PostCommand(new CPauseGameCommand(CPlayerInfo("Hannah", SETUP_HOST_MACHINE), true));
	guest.PostCommand(new CChatMessageCommand(nullptr, &buffer));
	guest.PostCommand(new CChatMessageCommand(std::make_unique<CStandardChatLine>("hi", HOSTILE_NAMES[std::size(HOSTILE_NAMES) - 1]), &buffer));
	for (int round = 0; round < ANNOUNCEMENT_FLOOD; ++round)
	{
		guest.PostCommand(new CAddPlayerCommand("Carl", machine, false));
		guest.PostCommand(new CAddPlayerCommand("Carl", machine, true));
	}
	if (!RunUntil([&] { return HasSetupLine(buffer, "done"); }, [&] { guest.Update(); }, 20.0))
		return {};
	return {state->GetPlayers().GetCount(), static_cast<int32_t>(buffer.GetLines().size())};
}
}

// The host of the setup, machine 1, with its player Hannah, the setup's chat buffer checked by the guard, and its log.
class SetupChatLoopback : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CommandRegistryDeleteAll();
		RegisterCommandPrototype(new CChatMessageCommand());
		RegisterCommandPrototype(new CAddPlayerCommand());
		RegisterCommandPrototype(new CPauseGameCommand());
		InitIds(0, 1);
		CGameState::GetInstance()->AddPlayer(CPlayerInfo("Hannah", SETUP_HOST_MACHINE));
		// The buffer's fixed id goes into the id tables InitIds has made.
		m_Buffer = std::make_unique<CChatBuffer>(std::string(), CChatBuffer::GAME_BUFFER_ID);
		m_Buffer->SetSenderCheck(&m_Guard);
	}

	void TearDown() override
	{
		m_Buffer.reset();
		CGameState::GetInstance()->SetIdler(nullptr);
		CGameState::DestroyInstance();
		CommandRegistryDeleteAll();
	}

	// Runs the guest in its own process while the host steps; once everything the guest sends has come in, the host
	// writes its closing line "done".
	SChildResult RunGuest(GuestPlay play, const std::function<bool()>& allIn)
	{
		const uint16_t port = m_Host.GetPort();
		CChatBuffer& buffer = *m_Buffer;
		bool done = false;
		return RunChildProcess([port, &buffer, play] { return JoinAndPlay(port, buffer, play); }, [&] {
			m_Host.Update();
			if (!done && allIn())
			{
				m_Host.PostCommand(new CChatMessageCommand(std::make_unique<CSystemChatLine>("done"), &buffer));
				done = true;
			}
		}, 40.0);
	}

	CSetupChatGuard m_Guard;
	std::unique_ptr<CChatBuffer> m_Buffer;
	CCapturedLog m_Log;
	CSession m_Host{CGameInfo("host", "127.0.0.1", 0, "Setup", 0, 3, BASIC_TYPE_HOST, SETUP_HOST_MACHINE, LockstepVersion())};
};

TEST_F(SetupChatLoopback, TheHostRefusesAGuestWritingAsTheHostAndItsFlood)
{
	CGameState::GetInstance()->AddPlayer(CPlayerInfo("Carl", SETUP_GUEST_MACHINE));
	CChatBuffer& buffer = *m_Buffer;
	const CCapturedLog& log = m_Log;
	// Every line of the guest has come in, taken or refused.
	const SChildResult result = RunGuest(PlaySetupGuest, [&] {
		const std::vector<int32_t> counts = CountSetupLines(buffer);
		return counts[0] + counts[1] + counts[2] + counts[3] + CountLost(log) == GUEST_LINES;
	});
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_EQ(result.report.size(), 4u) << "the guest did not join or did not hear the host close " << ::testing::PrintToString(result.report);

	const std::vector<int32_t> counts = CountSetupLines(buffer);
	EXPECT_EQ(counts[0], 1) << "the greeting";
	EXPECT_EQ(counts[1], 0) << "lines under the host's name";
	EXPECT_EQ(counts[2], 0) << "notices from the guest";
	EXPECT_GE(counts[3], 1) << "the flood's first lines are within the rate";
	EXPECT_LT(counts[3], FLOOD_LINES / 2) << "the flood";
	EXPECT_EQ(result.report, counts) << "the guest's chat holds what the host relayed";

	const std::vector<std::string> logged = log.On(LOG_GAME);
	const auto has = [&](const std::string& part) {
		for (const std::string& text : logged)
			if (text.find(part) != std::string::npos)
				return true;
		return false;
	};
	EXPECT_TRUE(has("machine 2 over its rate"));
	EXPECT_TRUE(has("it writes as Hannah, not as Carl"));
	EXPECT_TRUE(has("only the host writes notices")) << ::testing::PrintToString(logged);
	EXPECT_LE(logged.size(), 4u) << "the flood is logged once";
}

TEST_F(SetupChatLoopback, TheHostRefusesAGuestTakingTheHostsNameOrForgingItsLog)
{
	CGameState* state = CGameState::GetInstance();
	CChatBuffer& buffer = *m_Buffer;
	const CCapturedLog& log = m_Log;
	CSetupHostIdler idler(m_Host, m_Guard);
	state->SetIdler(&idler);
	// Every command of the guest has come in.
	const SChildResult result = RunGuest(PlayHostileGuest, [&] { return CountHostLines(log, "COMMAND RECEIVED") == HOSTILE_COMMANDS; });
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_EQ(result.report.size(), 2u) << "the guest did not join or did not hear the host close " << ::testing::PrintToString(result.report);

	// The guest's one valid name is taken, beside the host's, and no other; the pause and the empty command are not.
	ASSERT_FALSE(idler.added.empty());
	EXPECT_EQ(idler.added, std::vector<std::string>(idler.added.size(), "Carl"));
	int hannahs = 0;
	for (const CPlayerInfo& player : state->GetPlayers())
		hannahs += CPlayerInfo::IsSameName(player.GetName(), "Hannah") ? 1 : 0;
	EXPECT_EQ(hannahs, 1);
	EXPECT_EQ(idler.pauses, 0);
	EXPECT_EQ(buffer.GetLines().size(), 1u) << "the host's closing line alone";
	EXPECT_EQ(result.report, (std::vector<int32_t>{state->GetPlayers().GetCount(), 1})) << "the guest holds what the host relayed";

	// Of the flood, a few announcements at once pass; the rest are refused.
	const int32_t taken = HOSTILE_COMMANDS - 3 - CountHostLines(log, "COMMAND LOST! addplayer") - 1;
	EXPECT_GE(taken, 1);
	EXPECT_LE(taken, static_cast<int32_t>(CSetupChatGuard::BURST_LINES));

	// The name that would write a line of its own shows in the report of what the host could not read, its line break
	// as an escape.
	bool escaped = false;
	for (const SLoggedLine& line : log.Lines())
	{
		EXPECT_EQ(line.text.find("\n[gamesetup:1]"), std::string::npos) << line.text;
		escaped = escaped || line.text.find("Carl\\n[gamesetup:1]: * Hannah has left the game.") != std::string::npos;
	}
	EXPECT_TRUE(escaped);
}
