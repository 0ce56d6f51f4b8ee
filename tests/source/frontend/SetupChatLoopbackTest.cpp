// A host and a guest of the game setup in two processes on loopback: the guest greets under its own name, then
// writes as the host, writes a notice and floods the chat. The host relays the greeting and a few lines of the
// flood, refuses the rest, and both chats end alike.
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
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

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

// The guest: greets, waits for its greeting to come back, then sends the hostile lines all at once and reports
// what its chat holds once the host says it is done.
std::vector<int32_t> PlaySetupGuest(uint16_t port, CChatBuffer& buffer)
{
	CSession guest(CGameInfo("guest", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	const int waited = guest.WaitForConnection(2.0);
	if (waited != 3 || !guest.Connect(0))
		return {-1, waited};
	guest.Synchronize();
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

int32_t CountLost(const CCapturedLog& log)
{
	int32_t count = 0;
	for (const std::string& text : log.On(LOG_MESSAGING_DEBUG))
		count += text.find("COMMAND LOST! chatmessage") != std::string::npos ? 1 : 0;
	return count;
}
}

TEST(SetupChatLoopback, TheHostRefusesAGuestWritingAsTheHostAndItsFlood)
{
	CommandRegistryDeleteAll();
	RegisterCommandPrototype(new CChatMessageCommand());
	InitIds(0, 1);
	CGameState* state = CGameState::GetInstance();
	state->AddPlayer(CPlayerInfo("Hannah", SETUP_HOST_MACHINE));
	state->AddPlayer(CPlayerInfo("Carl", SETUP_GUEST_MACHINE));
	CChatBuffer buffer(std::string(), CChatBuffer::GAME_BUFFER_ID);
	CSetupChatGuard guard;
	buffer.SetSenderCheck(&guard);

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Setup", 0, 3, BASIC_TYPE_HOST, SETUP_HOST_MACHINE, LockstepVersion()));
	const uint16_t port = host.GetPort();
	bool done = false;
	const SChildResult result = RunChildProcess([port, &buffer] { return PlaySetupGuest(port, buffer); }, [&] {
		host.Update();
		// Every line of the guest has come in, taken or refused: the host closes.
		const std::vector<int32_t> counts = CountSetupLines(buffer);
		if (!done && counts[0] + counts[1] + counts[2] + counts[3] + CountLost(log) == GUEST_LINES)
		{
			host.PostCommand(new CChatMessageCommand(std::make_unique<CSystemChatLine>("done"), &buffer));
			done = true;
		}
	}, 40.0);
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

	buffer.SetSenderCheck(nullptr);
	CGameState::DestroyInstance();
	CommandRegistryDeleteAll();
}
