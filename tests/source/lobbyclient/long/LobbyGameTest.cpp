// Two programs and the lobby server program on SQLite over the loopback, driven by input events as players would:
// anna and bert log in and chat, anna announces a game with a password and hosts it, bert finds it, is refused with
// a wrong password and joins with the right one, both pick countries, anna plays: the server launches the game and
// both play it in lockstep to the next month, while the server keeps it as running with its save.
#include "LobbyProcess.h"
#include "TalvoraPrograms.h"
#include "UdpPort.h"

#include "application/GameApplication.h"
#include "lobbyclient/MetaserverScreen.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverStatements.h"
#include "network/BufferCompression.h"
#include "network/GamePorts.h"
#include "core/ByteBuffer.h"
#include "script/Version.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Anna: logs in, answers bert's arrival with a line, hosts "anna's Game" with the password "secret" and takes
// Frankmark; once bert has his country she plays, starts when he has arrived and runs to the next month.
const char* const LOBBY_HOST_EVENTS = R"(# the multiplayer menu once the front end runs, the lobby, the login
0 waitlog Main menu in place
20 click #multi_player_button
40 tap 495 405
70 tap 556 300
75 text anna
80 tap 556 332
85 text pw-anna
90 tap 453 435
131 waitsignal anna-in
132 signal anna-idle
133 waitsignal bert-in
140 tap 470 372
145 text hello-bert
146 key Return
147 waitlog hello-anna
# a new game with a password, hosted
160 tap 741 563
180 tap 390 365
190 tap 561 364
195 text secret
200 tap 453 425
204 waitsignal announced
220 tap 40 462
224 waitlog Human anna set as primary local
230 signal hosted
231 waitlog Human bert set as primary local
# play: the server launches the game; start in the in-game lobby once bert is there
240 tap 847 677
244 waitlog Player arrived bert
270 tap 300 434
# four times faster, the pause lifted, fast forward to the next month
280 click 443 21
282 click 443 21
284 click 443 21
286 click 443 21
290 click 307 21
295 fastforward
296 waitlog New month 1700.2.1
297 fastforward
298 click 307 21
300 waitsignal server-checked
301 signal host-leaves
310 close
)";

// Bert: logs in once anna is in, answers her line, finds her game, tries a wrong password, then the right one,
// takes the Brennish Crown and follows her game to the next month.
const char* const LOBBY_GUEST_EVENTS = R"(0 waitsignal anna-idle
1 waitlog Main menu in place
10 click #multi_player_button
40 tap 495 405
70 tap 556 300
75 text bert
80 tap 556 332
85 text pw-bert
90 tap 453 435
131 waitsignal bert-in
132 waitlog hello-bert
140 tap 470 372
145 text hello-anna
146 key Return
147 waitsignal hosted
# the game list: refresh, the first game, join
150 tap 387 437
190 tap 280 428
210 tap 387 477
240 tap 512 344
245 text wrong
250 tap 453 397
254 waitlog Joining anna's Game failed
# the box holds the refusal: emptied, the right password
260 tap 512 344
265 key End
266 clear
280 text secret
290 tap 453 397
299 waitlog Human anna set as primary local
310 tap 40 496
314 waitlog Human bert set as primary local
314 waitlog New month 1700.2.1
314 signal joined-month
314 waitsignal host-leaves
320 close
)";

// The script with each "F tap X Y" made a pointer move, a press and a release on frames of their own (a click in
// the frame of the move can miss), and "F clear" made backspaces enough to empty the password box.
std::string ExpandLobbyGameEvents(const std::string& events)
{
	std::istringstream lines(events);
	std::ostringstream expanded;
	std::string line;
	const std::regex tap("(\\d+) tap (\\d+) (\\d+)");
	const std::regex clear("(\\d+) clear");
	std::smatch found;
	while (std::getline(lines, line))
	{
		if (std::regex_match(line, found, tap))
		{
			const int frame = std::stoi(found[1]);
			const std::string point = found[2].str() + " " + found[3].str();
			expanded << frame << " move " << point << "\n" << frame + 2 << " press " << point << "\n" << frame + 3 << " release " << point << "\n";
		}
		else if (std::regex_match(line, found, clear))
		{
			for (int i = 0; i < 24; ++i)
				expanded << found[1] << " key Backspace\n";
		}
		else
			expanded << line << "\n";
	}
	return expanded.str();
}

// The state checksum of the month's start in a program's game log; empty when it has none.
std::string LobbyGameMonthChecksum(const CTempDir& home)
{
	const std::string log = ReadTalvoraProgramFile(home.Str() + "/Kestrun/Probe/logs/game.log");
	std::smatch found;
	return std::regex_search(log, found, std::regex("New month 1700\\.2\\.1\\S* with the state checksum ([-0-9 ]+)")) ? found[1].str() : std::string();
}

// What the server holds of the game while it is played: its state and the start of its stored save.
struct SServerGame
{
	std::string state;
	std::string save;
};

class LobbyGameTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(IsUdpPortFree(LOBBY_SERVER_PORT))
			<< "another program holds the lobby server's port " << LOBBY_SERVER_PORT;
		for (const CXvfbServer* display : {&m_AnnaDisplay, &m_BertDisplay})
		{
			if (!display->IsRunning())
				GTEST_SKIP() << display->GetError();
		}
		CGameApplication application(nullptr);
		application.StartUp();
		const CVersion& version = application.GetVersion();
		m_Home.WriteFile("Kestrun/TalvoraLobby/lobby.txt",
			"hashcost = least\nchannellist = { channel = { name = \"GENERAL\" } }\nversion = { executable = " +
				std::to_string(version.GetExecutable()) + " data = " + std::to_string(version.GetData()) + " name = \"" +
				version.GetName() + "\" }\n");
		for (const char* user : {"anna", "bert"})
		{
			std::string output;
			ASSERT_EQ(CLobbyProcess::Run(m_Home.Str(), {"adduser", user}, std::string("pw-") + user + "\n", output), 0) << output;
		}
		m_Server = std::make_unique<CLobbyProcess>(m_Home.Str(), std::vector<std::string>{});
		ASSERT_EQ(m_Server->WaitForPort(20.0), LOBBY_SERVER_PORT) << m_Server->GetOutput();
		for (int i = 0; i < 2; ++i)
			m_Programs.GetHome(i).WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS + "serveradress = \"127.0.0.1\"\n");
	}

	std::string ServerLog() const { return ReadTalvoraProgramFile(CLobbyProcess::ServerFolder(m_Home.Str()) + "/logs/metaserver.log"); }
	bool HasSignal(const std::string& name) const { return std::ifstream(m_Programs.GetEventsFolder().Str() + "/" + name).good(); }
	void Signal(const std::string& name) const { m_Programs.GetEventsFolder().WriteFile(name, ""); }

	// The server's side of the scripts, until told to stop: its log lines become the programs' signals, and once
	// bert has played to the next month the game is read from the server's database before anna may leave.
	void RelayServer(const std::atomic<bool>& stop)
	{
		const std::vector<std::pair<std::string, std::string>> relays = {{"User anna joined channel GENERAL", "anna-in"},
			{"User bert joined channel GENERAL", "bert-in"}, {"anna creates game anna's Game with id", "announced"}};
		while (!stop && !HasSignal("server-checked"))
		{
			const std::string log = ServerLog();
			for (const auto& [text, signal] : relays)
			{
				if (log.find(text) != std::string::npos && !HasSignal(signal))
					Signal(signal);
			}
			if (HasSignal("joined-month"))
			{
				m_ServerGame = ReadServerGame(log);
				Signal("server-checked");
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
		}
	}

	// The announced game as the server's database holds it now.
	SServerGame ReadServerGame(const std::string& log) const
	{
		std::smatch found;
		if (!std::regex_search(log, found, std::regex("anna creates game anna's Game with id (\\d+)")))
			return {};
		const int32_t id = std::stoi(found[1]);
		CSqliteDatabase database(CLobbyProcess::ServerFolder(m_Home.Str()) + "/" + CSqliteDatabase::FILE_NAME, "velmar");
		SServerGame game;
		const CQueryResult created = database.Query(STATEMENT_CREATED_GAME_BY_ID, {id});
		if (created.GetRows().size() == 1)
			game.state = created.GetCell(0, 3);
		const CQueryResult stored = database.Query(STATEMENT_STORED_GAME_BY_ID, {id});
		CByteBuffer packed;
		CByteBuffer save;
		if (stored.GetRows().size() == 1 && packed.AppendBase64(stored.GetCell(0, 1)) && DecompressBuffer(packed, save))
			game.save.assign(save.GetData(), save.GetData() + save.GetSize());
		return game;
	}

	// A display for each program: two windows on one display cover one another, and a click may land on the other.
	CXvfbServer m_AnnaDisplay{1024, 720};
	CXvfbServer m_BertDisplay{1024, 720};
	CTempDir m_Home;
	std::unique_ptr<CLobbyProcess> m_Server;
	CTalvoraPrograms m_Programs{2};
	SServerGame m_ServerGame;
};
}

TEST_F(LobbyGameTest, TwoPlayersMeetInTheLobbyAndPlayItsPasswordedGameInLockstep)
{
	m_Programs.WriteEvents(0, ExpandLobbyGameEvents(LOBBY_HOST_EVENTS));
	m_Programs.WriteEvents(1, ExpandLobbyGameEvents(LOBBY_GUEST_EVENTS));
	std::atomic<bool> stop = false;
	std::thread relay([&] { RelayServer(stop); });
	const std::vector<std::string> outputs = m_Programs.RunOnDisplays({&m_AnnaDisplay, &m_BertDisplay}, {"", ""});
	stop = true;
	relay.join();

	const std::string anna = ReadTalvoraProgramFile(m_Programs.GetHome(0).Str() + "/Kestrun/Probe/logs/game.log");
	const std::string bert = ReadTalvoraProgramFile(m_Programs.GetHome(1).Str() + "/Kestrun/Probe/logs/game.log");
	EXPECT_TRUE(std::regex_search(anna, std::regex("Lobby chat: [^\\n]*bert[^\\n]*hello-anna"))) << anna;
	EXPECT_TRUE(std::regex_search(bert, std::regex("Lobby chat: [^\\n]*anna[^\\n]*hello-bert"))) << bert;
	EXPECT_NE(bert.find("Joining anna's Game failed: "), std::string::npos) << "the wrong password is refused";
	const std::string checksum = LobbyGameMonthChecksum(m_Programs.GetHome(0));
	EXPECT_FALSE(checksum.empty()) << outputs[0];
	EXPECT_EQ(LobbyGameMonthChecksum(m_Programs.GetHome(1)), checksum) << outputs[1];
	const std::string errors = ReadTalvoraProgramFile(m_Programs.GetHome(1).Str() + "/Kestrun/Probe/logs/error.log");
	EXPECT_EQ(errors.find("Games out of sync"), std::string::npos) << errors;

	EXPECT_EQ(m_ServerGame.state.rfind("RUNNING", 0), 0u) << m_ServerGame.state << "\n" << ServerLog();
	EXPECT_EQ(m_ServerGame.save.rfind("date=", 0), 0u) << "the server keeps the game as it started";
	EXPECT_NE(m_ServerGame.save.find("player=\"FRA\""), std::string::npos) << "as its host chose";
}
