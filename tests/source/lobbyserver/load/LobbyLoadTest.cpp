#include "LobbyCommandsRegistered.h"
#include "LobbyLoadClients.h"
#include "LobbyProcess.h"
#include "TempDir.h"
#include "TestTimeStretch.h"

#include "chat/ChatLine.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LogoutCommand.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <iostream>
#include <set>

namespace
{
	// A server built with a sanitizer answers many times slower: with two thousand clients on one machine, their
	// connections time out before it serves them. A tenth of them runs the same paths.
	constexpr std::size_t LOAD_CLIENTS = SANITIZED_BUILD ? 200 : 2000;
	constexpr std::size_t LOAD_ROOM = 50;
	// How long a phase may take before the test calls the server stuck: generous, since a busy machine shares its
	// cores between the server, two thousand clients and other test programs.
	constexpr double PHASE_SECONDS = 180.0 * TEST_TIME_STRETCH;

	// Seconds since the start, for the phase lines.
	double LoadSeconds(std::chrono::steady_clock::time_point start)
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
}

TEST(LobbyLoad, TwoThousandClientsLogInChatInChannelsAndLeave)
{
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(LOAD_CLIENTS)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	// Every client connects before the first logs in.
	home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = least\npeers = " + std::to_string(LOAD_CLIENTS)
			+ "\nloginpeers = " + std::to_string(LOAD_CLIENTS) + "\nlogintimeout = 3600\n");
	CLobbyLoadClients::AddAccounts(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, LOAD_CLIENTS, "pw");
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	const auto start = std::chrono::steady_clock::now();

	// Players of many networks: the server lets only so many logins of one network be under way at once.
	CLobbyLoadClients clients(LOAD_CLIENTS, CLobbyLoadClients::CLIENTS_PER_ADDRESS, 8);
	ASSERT_TRUE(clients.ConnectAll(port, PHASE_SECONDS));
	const double connected = LoadSeconds(start);

	// The players arrive over a while: never more logins under way than the server takes from strangers at once.
	const std::vector<uint32_t> ids = clients.LogInAll("pw", PHASE_SECONDS, LOAD_CLIENTS / 4);
	ASSERT_EQ(ids.size(), LOAD_CLIENTS) << "every login answered 1 with the message of the day";
	const double loggedIn = LoadSeconds(start);

	ASSERT_TRUE(clients.JoinRooms(ids, "pw", LOAD_ROOM, PHASE_SECONDS));
	const double joined = LoadSeconds(start);

	for (std::size_t i = 0; i < LOAD_CLIENTS; ++i)
		clients[i].Send(CLobbyMessageCommand("line of " + CLobbyLoadClients::Name(i), ids[i], CLobbyLoadClients::Name(i), "pw"));
	clients.FlushAll();
	std::size_t heard = 0;
	ASSERT_TRUE(clients.PumpUntil([&] {
		for (; heard < LOAD_CLIENTS && clients[heard].GetCommandCount() >= LOAD_ROOM; ++heard)
			;
		return heard == LOAD_CLIENTS;
	}, PHASE_SECONDS)) << heard << " clients heard their whole room";
	clients.PumpUntil([] { return false; }, 0.2);
	for (std::size_t i = 0; i < LOAD_CLIENTS; ++i)
	{
		std::multiset<std::string> lines;
		const auto received = clients[i].TakeCommands();
		for (const CDistributeChatCommand* chat : CommandsOf<CDistributeChatCommand>(received))
			lines.insert(chat->GetLine()->GetText());
		std::multiset<std::string> expected;
		const std::size_t room = i / LOAD_ROOM * LOAD_ROOM;
		for (std::size_t member = room; member < room + LOAD_ROOM; ++member)
			expected.insert("\xA7Y" + CLobbyLoadClients::Name(member) + "\xA7W: line of " + CLobbyLoadClients::Name(member));
		ASSERT_EQ(lines, expected) << "every line of the room once to " << CLobbyLoadClients::Name(i);
	}
	const double chatted = LoadSeconds(start);

	for (std::size_t i = 0; i < LOAD_CLIENTS; ++i)
		clients[i].Send(CLogoutCommand(CLobbyLoadClients::Name(i), "pw"));
	clients.FlushAll();
	bool allOut = false;
	clients.PumpUntil([&] { return allOut = server.WaitForCount(" logged out.", LOAD_CLIENTS, 0.0); }, PHASE_SECONDS);
	EXPECT_TRUE(allOut) << "every user logged out";
	const double left = LoadSeconds(start);

	const double cpu = server.GetCpuSeconds();
	const long memory = server.GetPeakMemoryKib();
	std::cout << "Lobby load, " << LOAD_CLIENTS << " clients: admitted after " << connected << " s, logged in after " << loggedIn
			  << " s, in their rooms after " << joined << " s, chatted after " << chatted << " s, left after " << left << " s; server "
			  << cpu << " s of processor time, at most " << memory / 1024 << " MiB of memory" << std::endl;
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}
