// Three programs share one chat in a multiplayer game over the loopback, driven by input events as players would: A
// hosts, B and C join by address and pick countries, all start together; A greets the general channel, C leaves and
// the host writes her out of the chat. Every machine that stays ends with the same model of users and channels.
#include "TalvoraPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The guests reach the started game in either order, so their ids in the chat (their machines') differ from run to
// run: the scripts wait on what holds for both orders. Each script waits for the main menu's slide to end before its
// first click, and on the partners' signals and its own log lines after that, never on time.

// The host: hosts "Chat", plays Frankmark, starts once both guests are in the in-game lobby and lifts the pause; in
// the chat (Tab) it greets everyone, then waits for Cora to leave.
const char* const CHAT_HOST_EVENTS = R"(0 waitlog Main menu in place
20 click #multi_player_button
29 press 506 116
30 release 506 116
32 text Anna
40 click 402 364
60 click 442 224
62 text Chat
70 click 442 264
# Frankmark's shield among the suggested countries
90 click 40 462
91 waitlog Human Anna set as primary local
100 signal hosted
101 waitlog Human Berta set as primary local
102 waitlog Human Cora set as primary local
130 click 847 677
131 waitlog Player arrived Berta
132 waitlog Player arrived Cora
160 click 300 434
180 click 307 21
# the third user's entry in the chat model
181 waitlog , 3
190 key Tab
200 text Hello
203 key Return
220 signal greeted
221 waitlog Chat user left Cora
222 waitsignal berta-done
223 close
)";

// Berta: joins by address, picks the Brennish Crown, opens the chat and stays until the host has seen Cora go.
const char* const CHAT_BERTA_EVENTS = R"(0 waitsignal hosted
1 waitlog Main menu in place
20 click #multi_player_button
29 press 506 116
30 release 506 116
32 text Berta
40 click 626 364
60 click 442 224
62 text 127.0.0.1
70 click 442 264
71 waitlog Human Anna set as primary local
# a province of the Brennish Crown, in the middle of the map
90 click 430 400
91 waitlog Human Berta set as primary local
92 signal berta-picked
93 waitsignal greeted
100 key Tab
101 waitsignal cora-left
# the host saw Cora go and told everyone
102 waitlog Chat user left Cora
110 signal berta-done
111 close
)";

// Cora: joins after Berta, picks the third suggested country, and leaves after the greeting.
const char* const CHAT_CORA_EVENTS = R"(0 waitsignal berta-picked
1 waitlog Main menu in place
20 click #multi_player_button
29 press 506 116
30 release 506 116
32 text Cora
40 click 626 364
60 click 442 224
62 text 127.0.0.1
70 click 442 264
71 waitlog Human Berta set as primary local
90 click 40 530
91 waitlog Human Cora set as primary local
92 waitsignal greeted
93 key Tab
120 signal cora-left
121 close
)";

std::string ReadChatGameLog(const CTalvoraPrograms& programs, int index)
{
	return ReadTalvoraProgramFile(programs.GetHome(index).Str() + "/Kestrun/Probe/logs/game.log");
}

// The last chat model a program's game log gives; empty when it gives none.
std::string LastChatModel(const CTalvoraPrograms& programs, int index)
{
	const std::string log = ReadChatGameLog(programs, index);
	const std::string mark = "Chat model: ";
	const std::size_t found = log.rfind(mark);
	if (found == std::string::npos)
		return std::string();
	const std::size_t start = found + mark.size();
	return log.substr(start, log.find_first_of("\r\n", start) - start);
}

}

TEST(MultiplayerChat, ThreePlayersShareOneChatAndTheHostWritesOutOneWhoLeaves)
{
	CXvfbServer server(1024, 720);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTalvoraPrograms programs(3);
	programs.WriteEvents(0, CHAT_HOST_EVENTS);
	programs.WriteEvents(1, CHAT_BERTA_EVENTS);
	programs.WriteEvents(2, CHAT_CORA_EVENTS);
	const std::vector<std::string> outputs = programs.Run(server, {"", "", ""});

	// Cora left with the model all three shared: three users, all in the general channel.
	const std::string together = LastChatModel(programs, 2);
	EXPECT_TRUE(together.starts_with("users 1 Anna, ")) << together << "\n" << outputs[2];
	for (const char* part : {" Berta", " Cora"})
		EXPECT_NE(together.find(part), std::string::npos) << part << " in " << together;
	EXPECT_EQ(together.size() - together.find("General: 1 "), std::string("General: 1 2 3").size()) << together;
	for (int index = 0; index < 2; ++index)
		EXPECT_NE(ReadChatGameLog(programs, index).find("Chat model: " + together + "\r\n"), std::string::npos) << "machine " << index;
	// The host wrote her out of the chat, and Berta followed.
	const std::string afterLeave = LastChatModel(programs, 0);
	EXPECT_EQ(afterLeave.find("Cora"), std::string::npos) << afterLeave << "\n" << outputs[0];
	EXPECT_NE(afterLeave.find(" Berta"), std::string::npos) << afterLeave;
	EXPECT_EQ(LastChatModel(programs, 1), afterLeave) << outputs[1];
}
