// Two programs play one game over the loopback, driven by input events as players would: A hosts from the
// multiplayer menu, B joins by address, both pick countries in the game setup, A plays, both meet in the in-game
// lobby, A starts, and both play on in lockstep to the next month with the same state checksum; again from a saved
// game only A has, which B receives.
#include "TalvoraPrograms.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
// The host: its name, the game's name, Frankmark as PICK chooses it; once Berta has her country it plays, starts
// when she has arrived, runs at the top speed, without fast forward, to the next month and leaves after her.
const char* const MULTIPLAYER_HOST_EVENTS = R"(0 waitlog Main menu in place
# the multiplayer menu; the player name box takes the focus on a press
20 click #multi_player_button
29 press 506 116
30 release 506 116
32 text Anna
# host a game named Duel
40 click 402 364
60 click 442 224
62 text Duel
70 click 442 264
PICK
91 waitlog Human Anna set as primary local
100 signal hosted
101 waitlog Human Berta set as primary local
# play, then start in the in-game lobby once Berta is there
130 click 847 677
131 waitlog Player arrived Berta 2 arrived
160 click 300 434
# four times faster, the pause lifted: a tick a frame to the next month, the guest in step with every one (a fast
# forward would run the month ahead of the guest, whose lag pauses the game)
170 click 443 21
172 click 443 21
174 click 443 21
176 click 443 21
180 click 307 21
186 waitlog New month 1700.2.1
188 click 307 21
190 waitsignal joined-month
191 signal host-leaves
200 close
)";

// The guest: its name, the host's address, the Brennish Crown once the game setup shows the host's game (READY); it
// follows the host's game to the next month.
const char* const MULTIPLAYER_GUEST_EVENTS = R"(0 waitsignal hosted
1 waitlog Main menu in place
20 click #multi_player_button
29 press 506 116
30 release 506 116
32 text Berta
# join by address
40 click 626 364
60 click 442 224
62 text 127.0.0.1
70 click 442 264
71 waitlog READY
# a province of the Brennish Crown, in the middle of the map
90 click 430 400
91 waitlog New month 1700.2.1
92 signal joined-month
93 waitsignal host-leaves
100 close
)";

// The state checksum a program's game log gives for the month's start; empty when it has none.
std::string MonthChecksum(const CTempDir& home, const std::string& month)
{
	const std::string log = ReadTalvoraProgramFile(home.Str() + "/Kestrun/Probe/logs/game.log");
	std::smatch found;
	return std::regex_search(log, found, std::regex("New month " + month + "\\S* with the state checksum ([-0-9 ]+)")) ? found[1].str()
																											   : std::string();
}

// Fills in the words a script leaves open.
std::string FillMultiplayerEvents(std::string events, const std::string& word, const std::string& text)
{
	events.replace(events.find(word), word.size(), text);
	return events;
}

// Runs the host and the guest to the next month: both end well, at the same state checksum, never out of sync.
void PlayMultiplayerMonth(const CXvfbServer& server, const CTalvoraPrograms& programs, const std::string& hostPick, const std::string& guestReady)
{
	programs.WriteEvents(0, FillMultiplayerEvents(MULTIPLAYER_HOST_EVENTS, "PICK", hostPick));
	programs.WriteEvents(1, FillMultiplayerEvents(MULTIPLAYER_GUEST_EVENTS, "READY", guestReady));
	const std::vector<std::string> outputs = programs.Run(server, {"", ""});
	const std::string host = MonthChecksum(programs.GetHome(0), "1700.2.1");
	EXPECT_FALSE(host.empty()) << outputs[0];
	EXPECT_EQ(MonthChecksum(programs.GetHome(1), "1700.2.1"), host) << outputs[1];
	// Neither machine logs an error on the way: no lines of the interface's start, none of the network.
	for (int machine : {0, 1})
	{
		for (const char* log : {"error.log", "system_error.log"})
			EXPECT_EQ(ReadTalvoraProgramFile(programs.GetHome(machine).Str() + "/Kestrun/Probe/logs/" + log), "") << machine << " " << log;
	}
}
}

TEST(MultiplayerGame, AHostAndAGuestPlayAMonthInLockstep)
{
	CXvfbServer server(1024, 720);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTalvoraPrograms programs(2);
	PlayMultiplayerMonth(server, programs, "# Frankmark's shield among the suggested countries\n90 click 40 462",
		"Human Anna set as primary local");
}

// The host's saved game, written by a game without a window, reaches the guest whole and both play on from it.
TEST(MultiplayerGame, AGuestReceivesTheHostsSavedGameAndPlaysItInLockstep)
{
	CXvfbServer server(1024, 720);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTalvoraPrograms programs(2);
	RunTalvoraProgram("SDL_VIDEODRIVER=dummy", programs.GetHome(0), "start=1700.1.1 days=3 country=FRA save=duel");
	PlayMultiplayerMonth(server, programs, "# the save's box in the list of games: Frankmark, 4 January 1700\n90 click 34 236",
		"Loaded save games/duel.vrn");
	const std::string save = "/Kestrun/Probe/save games/duel.vrn";
	const std::string sent = ReadTalvoraProgramFile(programs.GetHome(0).Str() + save);
	EXPECT_FALSE(sent.empty());
	EXPECT_TRUE(sent == ReadTalvoraProgramFile(programs.GetHome(1).Str() + save)) << "the guest keeps the host's save byte for byte";
}
