#include "LobbyServerFixture.h"

#include "CapturedLog.h"
#include "TempDir.h"
#include "core/LogChannels.h"
#include "lobbyserver/LobbyLogFiles.h"
#include "lobbyserver/LobbyServer.h"
#include "metaserver/AnnounceCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/LaunchCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MotdCommand.h"
#include "metaserver/RemoveGameCommand.h"
#include "metaserver/RequestCommand.h"
#include "metaserver/RequestGameCommand.h"
#include "metaserver/StoredGameReader.h"
#include "network/DateTimeText.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>

namespace
{
	// A user floods the lobby with requests it refuses; the log keeps a few lines of his a minute.
	class LobbyRequestLogTest : public CLobbyServerTest
	{
	protected:
		CMetaserverApplication& Application() { return m_Server->GetApplication(); }

		// Announces and launches a game of the player with a small saved game; its id.
		int32_t LaunchedGame(CLobbyWireClient& client, const std::string& creator)
		{
			const CLobbyGame game(LOBBY_GAME_NORMAL, 0, 0, "Conquest", creator, false, "", CDateTimeFields{});
			client.Send(CAnnounceCommand(game, true, creator, "pw-" + creator));
			EXPECT_TRUE(StepUntil([&] { return Application().FindGame(creator) != nullptr; }));
			const int32_t id = Application().FindGame(creator)->GetIdentity();
			const CByteBuffer saved("a saved game", 12);
			client.Send(CLaunchCommand(id, &saved, creator, "pw-" + creator));
			Settle();
			client.TakeCommands();
			return id;
		}

		// The request after the flood is answered once every command of the flood has run: a connection's
		// commands run in the order they come.
		void WaitForTheFlood(CLobbyWireClient& client, const std::string& name)
		{
			client.Send(CRequestCommand(REQUEST_CHANNELS, name, "pw-" + name));
			EXPECT_TRUE(StepUntil([&] {
				return !CommandsOf<CChannelListReplyCommand>(client.GetCommands()).empty() && Application().GetStoredGameReader().GetPendingCount() == 0;
			}, 60.0));
			Settle();
		}
	};

	// The lines of requests that the log counts rather than writes.
	std::size_t CountedRequestLines(const std::string& log)
	{
		std::istringstream stream(log);
		std::string line;
		std::size_t counted = 0;
		while (std::getline(stream, line))
		{
			unsigned long more = 0;
			const std::size_t at = line.find("]: ");
			if (at != std::string::npos && line.find(" more lines about requests from ") != std::string::npos && line.ends_with(" within a minute")
				&& std::sscanf(line.c_str() + at + 3, "%lu", &more) == 1)
				counted += more;
		}
		return counted;
	}
}

// Fetches of games the user may not have, removals of games that do not exist, updates of another's game and
// commands that no client may send: a line each, were it written, but the log keeps the first few of the user's
// a minute and one line with the count of the rest.
TEST_F(LobbyRequestLogTest, EachFloodOfRefusedRequestsAddsAFewLinesAMinuteToTheLog)
{
	constexpr int FLOOD = 2000;
	struct SFlood
	{
		const char* name;
		// Sent by two connections from two addresses in turn, so that no line is the one before it.
		bool twoConnections;
		std::function<std::unique_ptr<CCommand>(int i, int32_t annasGame, int32_t otherGame)> make;
	};
	const SFlood floods[] = {
		{"fetches of another's games, ids in turn", false,
			[](int i, int32_t annasGame, int32_t otherGame) -> std::unique_ptr<CCommand> {
				CLobbyGame asked;
				asked.SetIdentity(i % 2 == 0 ? annasGame : otherGame);
				return std::make_unique<CRequestGameCommand>(asked, "bert", "pw-bert");
			}},
		{"removals of games that do not exist", false,
			[](int i, int32_t, int32_t) -> std::unique_ptr<CCommand> {
				return std::make_unique<CRemoveGameCommand>("ghost" + std::to_string(i), "bert", "pw-bert");
			}},
		{"updates of another's game", false,
			[](int, int32_t annasGame, int32_t) -> std::unique_ptr<CCommand> {
				return std::unique_ptr<CCommand>(ReadCommandFrom("updategame = { verifieduser = \"bert\" verifiedpass = \"" + MD5HexDigest("pw-bert")
						+ "\" game = { QlpoOQ== } identity = " + std::to_string(annasGame) + " }",
					false, "test"));
			}},
		{"commands no client may send", true,
			[](int i, int32_t, int32_t) -> std::unique_ptr<CCommand> { return std::make_unique<CMotdCommand>("motd " + std::to_string(i), 0, 0); }},
	};
	for (const SFlood& flood : floods)
	{
		StartServer("velmar");
		CLobbyWireClient& anna = Player("anna");
		CLobbyWireClient& bert = Player("bert");
		CLobbyWireClient& cora = Player("cora");
		const int32_t annasGame = LaunchedGame(anna, "anna");
		const int32_t otherGame = LaunchedGame(cora, "cora");
		CTempDir folder;
		double seconds = 0.0;
		{
			const CLobbyLogFiles logs(folder.Str(), false);
			const auto start = std::chrono::steady_clock::now();
			for (int i = 0; i < FLOOD; ++i)
			{
				(flood.twoConnections && i % 2 == 1 ? cora : bert).Send(*flood.make(i, annasGame, otherGame));
				if (i % 100 == 99)
					Step();
			}
			WaitForTheFlood(bert, "bert");
			WaitForTheFlood(cora, "cora");
			seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
			// The counts are written when the server stops.
			m_Clients.clear();
			m_Server.reset();
		}
		const std::string log = folder.ReadFile("metaserver.log");
		std::cout << FLOOD << " " << flood.name << " in " << seconds << " s: " << log.size() << " bytes of metaserver.log" << std::endl;
		EXPECT_LE(log.size(), 8192u) << flood.name << ":\n" << log;
		EXPECT_GE(CountedRequestLines(log), static_cast<std::size_t>(FLOOD) - 2 * CMetaserverApplication::REQUEST_LINES_PER_MINUTE)
			<< flood.name << ": the lines not written are counted\n" << log;
	}
}

// A connection that sends commands faster than any client would has those beyond the rate of a connection dropped
// unread; the first is logged, and the count of them once a minute or when the server stops.
TEST_F(LobbyRequestLogTest, CommandsBeyondTheRateOfAConnectionAreDroppedAndCounted)
{
	constexpr int FLOOD = 6000;
	CLobbyWireClient& bert = Player("bert");
	CCapturedLog log;
	const auto start = std::chrono::steady_clock::now();
	for (int i = 0; i < FLOOD; ++i)
	{
		// A request of a kind the server answers with nothing.
		bert.Send(CRequestCommand(99, "bert", "pw-bert"));
		if (i % 250 == 249)
			Step();
	}
	// Once the flood has run, the connection's rate lets a command through again: a request is answered.
	int sent = FLOOD;
	int rounds = 0;
	ASSERT_TRUE(StepUntil([&] {
		if (rounds++ % 50 == 0)
		{
			bert.Send(CRequestCommand(REQUEST_CHANNELS, "bert", "pw-bert"));
			++sent;
		}
		return !CommandsOf<CChannelListReplyCommand>(bert.GetCommands()).empty();
	}, 30.0));
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	m_Clients.clear();
	m_Server.reset();
	long dropped = 0;
	std::size_t lines = 0;
	for (const std::string& line : log.On(LOG_METASERVER))
	{
		long count = 0;
		if (line.find("beyond the rate of a connection") == std::string::npos)
			continue;
		++lines;
		if (line.find(" were dropped") != std::string::npos && std::sscanf(line.c_str(), "%ld commands from machine", &count) == 1)
			dropped += count;
	}
	std::cout << FLOOD << " commands from one connection in " << seconds << " s: " << dropped << " dropped, in " << lines << " lines" << std::endl;
	const long most = static_cast<long>(CLobbyServer::COMMANDS_AT_ONCE) + static_cast<long>(CLobbyServer::COMMANDS_PER_SECOND * seconds) + 1;
	EXPECT_GE(dropped, sent - most);
	EXPECT_LE(dropped, sent - static_cast<long>(CLobbyServer::COMMANDS_AT_ONCE));
	EXPECT_EQ(lines, 2u) << "the first dropped, and their count";
}

// The lines of a connection's commands beyond its rate are lines of its address's requests: an address that connects
// anew again and again, each time beyond the rate, adds no more of them a minute than any client adds lines.
TEST_F(LobbyRequestLogTest, AnAddressThatConnectsAgainAndAgainBeyondTheRateOfAConnectionAddsAFewLinesAMinute)
{
	constexpr std::size_t CONNECTIONS = CMetaserverApplication::REQUEST_LINES_PER_MINUTE / 2 + 1;
	constexpr uint64_t COMMANDS = CLobbyServer::COMMANDS_AT_ONCE + 64;
	// The server's clock of the rates stands still: each connection sends more than it may at once,
	// however slowly the commands arrive.
	const auto start = std::chrono::steady_clock::now();
	m_Server->SetTimeSource([start] { return start; });
	CCapturedLog log;
	for (std::size_t connection = 0; connection < CONNECTIONS; ++connection)
	{
		CLobbyWireClient& client = m_Clients.emplace_back(0x7F050001u);
		client.Connect(m_Server->GetPort());
		ASSERT_TRUE(StepUntil([&] { return client.IsAdmitted(); })) << connection;
		const std::size_t received = m_Server->GetReceivedCount();
		for (uint64_t i = 0; i < COMMANDS; ++i)
		{
			// A request of a kind the server answers with nothing.
			client.Send(CRequestCommand(99, "nobody", "pw-nobody"));
			if (i % 250 == 249)
				Step();
		}
		ASSERT_TRUE(StepUntil([&] { return m_Server->GetReceivedCount() >= received + COMMANDS; }, 60.0)) << connection;
		client.Drop();
		Settle();
	}
	// The count of the minute is written when the server stops.
	m_Clients.clear();
	m_Server.reset();
	std::size_t whole = 0;
	std::size_t counted = 0;
	for (const std::string& line : log.On(LOG_METASERVER))
	{
		unsigned long more = 0;
		if (line.find("beyond the rate of a connection") != std::string::npos)
			++whole;
		else if (std::sscanf(line.c_str(), "%lu more lines about requests from 127.5.0.1 within a minute", &more) == 1)
			counted += more;
	}
	std::cout << CONNECTIONS << " connections from one address, each beyond the rate of a connection: " << whole << " lines about it written, "
			  << counted << " counted" << std::endl;
	EXPECT_EQ(whole, CMetaserverApplication::REQUEST_LINES_PER_MINUTE);
	EXPECT_EQ(whole + counted, 2 * CONNECTIONS) << "the first command dropped of each connection and their count";
}
