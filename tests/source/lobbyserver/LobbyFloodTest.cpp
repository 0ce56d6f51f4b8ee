#include "LobbyCommandsRegistered.h"
#include "LobbyLoadClients.h"
#include "LobbyProcess.h"
#include "LobbyWireClient.h"

#include "TempDir.h"
#include "TestTimeStretch.h"
#include "lobbyserver/LobbyAccounts.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/ClientLog.h"
#include "metaserver/LobbyPasswords.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MotdCommand.h"
#include "metaserver/RequestLoginCommand.h"
#include "network/EnetServer.h"
#include "network/AdmissionLimits.h"
#include "network/MetaServerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
	constexpr std::size_t FLOOD_ADDRESSES = 1000;

	// The networks FreshNetworkAddress tells apart: 127.20.0.0/24 to 127.254.249.0/24.
	constexpr uint32_t FRESH_NETWORKS = 235 * 250;

	// A loopback address of a network (a /24) of its own for each number below FRESH_NETWORKS.
	uint32_t FreshNetworkAddress(uint32_t number)
	{
		if (number >= FRESH_NETWORKS)
			throw std::out_of_range("no fresh loopback network " + std::to_string(number));
		return 0x7F000001u + ((20 + number / 250) << 16) + (number % 250 << 8);
	}

	// A client dropped goes without a word that the server must hear: while the flood crowds the server's
	// socket, that packet may be lost, and the server then notices the connection lost by its peer timeout.
	constexpr double LOST_CONNECTION_SECONDS = CEnetServer::PEER_TIMEOUT_MAXIMUM / 1000.0 + 5.0 * TEST_TIME_STRETCH;

	double FloodSeconds(std::chrono::steady_clock::time_point start)
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}

	// The login's answer, pumping the flood's clients meanwhile; -1 when none came within the seconds.
	int FloodLogIn(CLobbyWireClient& client, CLobbyLoadClients& flood, const std::string& name, const std::string& password, double seconds)
	{
		client.TakeCommands();
		client.Send(CRequestLoginCommand(name, password, CObjectRef()));
		client.Flush();
		int result = -1;
		flood.PumpUntil([&] {
			client.Pump();
			const auto answers = CommandsOf<CLoginResponseCommand>(client.GetCommands());
			if (!answers.empty())
				result = answers.front()->GetResult();
			return result >= 0;
		}, seconds);
		return result;
	}

	// A newcomer who, like the game's player, connects again when refused, then logs in, while the flood
	// goes on: whether he was admitted within the seconds, his login's answer (-1 when none came within
	// them), how long each took, the connections he made, and the device key the server handed him.
	struct SNewcomer
	{
		bool admitted = false;
		int result = -1;
		double admittedAfter = 0.0;
		double loggedInAfter = 0.0;
		int attempts = 1;
		std::string deviceKey;
		// Let go by the server after she sent her login, before its answer.
		bool letGo = false;
	};
	SNewcomer NewcomerLogsIn(CLobbyLoadClients& flood, const std::function<void()>& keepFlooding, uint16_t port, uint32_t address,
		const std::string& name, const std::string& password, double seconds, const std::string& deviceKey = {})
	{
		SNewcomer newcomer;
		auto client = std::make_unique<CLobbyWireClient>(address);
		const auto start = std::chrono::steady_clock::now();
		client->Connect(port);
		newcomer.admitted = flood.PumpUntil([&] {
			keepFlooding();
			client->Pump();
			if (client->IsRefused() || client->IsDisconnected())
			{
				client = std::make_unique<CLobbyWireClient>(address);
				client->Connect(port);
				++newcomer.attempts;
			}
			return client->IsAdmitted();
		}, seconds);
		newcomer.admittedAfter = FloodSeconds(start);
		if (!newcomer.admitted)
			return newcomer;
		client->Send(CRequestLoginCommand(name, password, CObjectRef(), deviceKey));
		client->Flush();
		flood.PumpUntil([&] {
			keepFlooding();
			client->Pump();
			const auto answers = CommandsOf<CLoginResponseCommand>(client->GetCommands());
			newcomer.result = answers.empty() ? -1 : answers.front()->GetResult();
			newcomer.deviceKey = answers.empty() ? std::string() : answers.front()->GetDeviceKey();
			newcomer.letGo = newcomer.result < 0 && client->IsDisconnected();
			return newcomer.result >= 0 || newcomer.letGo;
		}, seconds - newcomer.admittedAfter);
		newcomer.loggedInAfter = FloodSeconds(start);
		return newcomer;
	}

	// Connections that each guess at an account's password once, from an address and a network (a /24)
	// never seen before, and once answered (or refused, or let go) come back from the next: so many
	// guesses outstanding at all times.
	class CFreshGuessers
	{
	public:
		CFreshGuessers(std::size_t count, uint16_t port, std::string account)
			: m_Port(port)
			, m_Account(std::move(account))
			, m_Clients(count)
			, m_Sent(count, false)
		{
		}

		void Keep()
		{
			for (std::size_t i = 0; i < m_Clients.size(); ++i)
			{
				std::unique_ptr<CLobbyWireClient>& client = m_Clients[i];
				if (client != nullptr)
				{
					client->Pump();
					const auto answers = CommandsOf<CLoginResponseCommand>(client->GetCommands());
					if (!answers.empty())
						m_Crowded += answers.front()->GetResult() == LOGIN_CROWDED ? 1 : 0;
					if (!answers.empty() || client->IsRefused() || client->IsDisconnected())
						client.reset();
				}
				if (client == nullptr)
				{
					client = std::make_unique<CLobbyWireClient>(FreshNetworkAddress(m_Fresh++));
					client->Connect(m_Port);
					m_Sent[i] = false;
				}
				if (client->IsAdmitted() && !m_Sent[i])
				{
					client->Send(CRequestLoginCommand(m_Account, "guess" + std::to_string(m_Fresh), CObjectRef()));
					client->Flush();
					m_Sent[i] = true;
					++m_Guesses;
				}
			}
		}
		std::size_t GetGuesses() const { return m_Guesses; }
		std::size_t GetCrowded() const { return m_Crowded; }

	private:
		uint16_t m_Port;
		std::string m_Account;
		std::vector<std::unique_ptr<CLobbyWireClient>> m_Clients;
		std::vector<bool> m_Sent;
		uint32_t m_Fresh = 0;
		std::size_t m_Guesses = 0;
		std::size_t m_Crowded = 0;
	};

	// The server of the default game in the folder, with the password hash a real server pays and
	// the settings' further lines, on a port of the system's choice; the accounts with the password "pw".
	void WriteLobby(const CTempDir& home, const std::string& settings, const std::vector<std::string>& accounts)
	{
		home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = interactive\n" + settings);
		CSqliteDatabase database(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, CMetaserverDatabase::DEFAULT_GAME);
		CLobbyAccounts records(database, CLobbyPasswords::DefaultCost());
		for (const std::string& name : accounts)
			records.AddUser(name, "normal", "pw");
	}

	// Logins tried while a flood goes on, each user logged out again before the next try.
	class CLoginTries
	{
	public:
		CLoginTries(CLobbyProcess& server, CLobbyLoadClients& pump, std::function<void()> keep, uint16_t port)
			: m_Server(server)
			, m_Pump(pump)
			, m_Keep(std::move(keep))
			, m_Port(port)
		{
		}

		void SetKeep(std::function<void()> keep) { m_Keep = std::move(keep); }
		// A try from the address, showing the device key of the name's last login when asked, waiting up to
		// the seconds: its result, and the seconds from the first connection to the answer. A user logged
		// in goes with his connection; the next try waits for the server's line.
		std::pair<int, double> Try(uint32_t address, const std::string& name, bool showKey = false, double seconds = 5.0 * TEST_TIME_STRETCH)
		{
			const SNewcomer newcomer = NewcomerLogsIn(m_Pump, m_Keep, m_Port, address, name, "pw", seconds, showKey ? m_Keys[name] : std::string());
			if (newcomer.result == 1)
			{
				m_Keys[name] = newcomer.deviceKey;
				const std::size_t logouts = ++m_Logouts[name];
				EXPECT_TRUE(m_Pump.PumpUntil([&] {
					m_Keep();
					return m_Server.WaitForCount("User " + name + " logged out.", logouts, 0.0);
				}, LOST_CONNECTION_SECONDS)) << name << " logged out with his connection";
			}
			m_Last = newcomer;
			return {newcomer.result, newcomer.loggedInAfter};
		}
		// The last try as the newcomer saw it.
		const SNewcomer& GetLast() const { return m_Last; }

	private:
		CLobbyProcess& m_Server;
		CLobbyLoadClients& m_Pump;
		std::function<void()> m_Keep;
		uint16_t m_Port;
		std::map<std::string, std::size_t> m_Logouts;
		std::map<std::string, std::string> m_Keys;
		SNewcomer m_Last;
	};
}

TEST(LobbyFlood, HonestLoginsAreAnsweredDuringAndAfterAGuessingFloodFromAThousandAddresses)
{
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(FLOOD_ADDRESSES + 8)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	// The password hash at the cost a real server pays, so that guesses cost what they would; the
	// clients connect long before they log in.
	home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = interactive\nlogintimeout = 600\n");
	{
		CSqliteDatabase database(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, CMetaserverDatabase::DEFAULT_GAME);
		CLobbyAccounts accounts(database, CLobbyPasswords::DefaultCost());
		for (const char* name : {"target", "honest", "later"})
			accounts.AddUser(name, "normal", std::string("pw-") + name);
	}
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	const long startMemory = server.GetMemoryKib();

	CLobbyWireClient honest(0x7F030001u);
	CLobbyWireClient later(0x7F030002u);
	auto flood = std::make_unique<CLobbyLoadClients>(FLOOD_ADDRESSES, 1);
	honest.Connect(port);
	later.Connect(port);
	ASSERT_TRUE(flood->PumpUntil([&] {
		honest.Pump();
		later.Pump();
		return honest.IsAdmitted() && later.IsAdmitted();
	}, 20.0));
	ASSERT_TRUE(flood->ConnectAll(port, 60.0)) << "every flooding address admitted";

	// One wrong password for the same account from every address at once.
	for (std::size_t i = 0; i < FLOOD_ADDRESSES; ++i)
		(*flood)[i].Send(CRequestLoginCommand("target", "guess" + std::to_string(i), CObjectRef()));
	flood->FlushAll();
	const auto during = std::chrono::steady_clock::now();
	EXPECT_EQ(FloodLogIn(honest, *flood, "honest", "pw-honest", 5.0 * TEST_TIME_STRETCH), 1) << "during the flood";
	const double duringSeconds = FloodSeconds(during);

	// The refusals of the guesses that could not wait are on their way.
	flood->PumpUntil([] { return false; }, 1.0);
	std::size_t answered = 0;
	for (std::size_t i = 0; i < FLOOD_ADDRESSES; ++i)
		answered += CommandsOf<CLoginResponseCommand>((*flood)[i].GetCommands()).empty() ? 0 : 1;
	// The flood leaves; once the server has acknowledged every leave, it has dropped their logins.
	for (std::size_t i = 0; i < FLOOD_ADDRESSES; ++i)
		(*flood)[i].Leave();
	flood->FlushAll();
	ASSERT_TRUE(flood->PumpUntil([&] {
		for (std::size_t i = 0; i < FLOOD_ADDRESSES; ++i)
		{
			if (!(*flood)[i].IsDisconnected())
				return false;
		}
		return true;
	}, 30.0 * TEST_TIME_STRETCH)) << "the server acknowledged every leave";
	flood.reset();
	const double cpuBefore = server.GetCpuSeconds();
	CLobbyLoadClients quiet(0);
	quiet.PumpUntil([&] {
		honest.Pump();
		later.Pump();
		return false;
	}, 2.0);
	const double quietCpu = server.GetCpuSeconds() - cpuBefore;

	const auto after = std::chrono::steady_clock::now();
	EXPECT_EQ(FloodLogIn(later, quiet, "later", "pw-later", 5.0 * TEST_TIME_STRETCH), 1) << "after the flood";
	const double afterSeconds = FloodSeconds(after);
	const long endMemory = server.GetMemoryKib();
	std::cout << "Login flood from " << FLOOD_ADDRESSES << " addresses: " << answered << " guesses answered at once; honest login in "
			  << duringSeconds << " s during it and " << afterSeconds << " s after it; " << quietCpu << " s of processor time in 2 s once the flood left; memory "
			  << startMemory / 1024 << " MiB at the start, " << endMemory / 1024 << " MiB at the end, at most " << server.GetPeakMemoryKib() / 1024
			  << " MiB" << std::endl;
	EXPECT_LT(quietCpu, 1.0) << "the flood's logins were dropped with their connections";
	EXPECT_LT(endMemory, 2 * startMemory);
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, AnHonestNewcomerLogsInWithinFiveSecondsWhileConnectionsThatNeverLogInAreRemadeWhenRefused)
{
	// Eight connections from each of 80 addresses, more than the server's 512 places.
	constexpr std::size_t PEERS = 2048;
	constexpr std::size_t ADDRESSES = 270;
	constexpr std::size_t PER_ADDRESS = 8;
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(ADDRESSES * PER_ADDRESS + 8)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = interactive\npeers = " + std::to_string(PEERS) + "\n");
	{
		CSqliteDatabase database(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, CMetaserverDatabase::DEFAULT_GAME);
		CLobbyAccounts(database, CLobbyPasswords::DefaultCost()).AddUser("honest", "normal", "pw-honest");
	}
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();

	CLobbyLoadClients flood(ADDRESSES * PER_ADDRESS, PER_ADDRESS);
	for (std::size_t i = 0; i < flood.GetCount(); ++i)
		flood[i].Connect(port);
	std::size_t remade = 0;
	std::size_t mostAdmitted = 0;
	const auto keepFlooding = [&] {
		remade += flood.Reconnect(port);
		mostAdmitted = std::max(mostAdmitted, flood.CountAdmitted());
	};
	// The flood takes what it can, and keeps knocking: every connection has been admitted or turned away.
	ASSERT_TRUE(flood.PumpUntil([&] {
		keepFlooding();
		return flood.CountAnswered() == flood.GetCount();
	}, 120.0)) << mostAdmitted << " admitted, " << remade << " remade";

	const SNewcomer honest = NewcomerLogsIn(flood, keepFlooding, port, 0x7F030001u, "honest", "pw-honest", 5.0 * TEST_TIME_STRETCH);
	ASSERT_TRUE(honest.admitted) << "the newcomer admitted within five seconds";
	EXPECT_EQ(honest.result, 1) << "admitted and logged in within five seconds";
	std::cout << "Flood of " << flood.GetCount() << " connections from " << ADDRESSES << " addresses that never log in, against " << PEERS
			  << " places: at most " << mostAdmitted << " admitted at once, " << remade << " remade; an honest newcomer admitted after "
			  << honest.admittedAfter << " s and " << honest.attempts << " attempts, logged in after " << honest.loggedInAfter << " s" << std::endl;
	// Once the flood stops knocking and its clients have heard of the places they lost, it holds at
	// most half the places.
	EXPECT_TRUE(flood.PumpUntil([&] { return flood.CountAdmitted() <= PEERS / 2; }, 10.0)) << flood.CountAdmitted() << " still admitted";
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, AnHonestNewcomerLogsInWithinFiveSecondsWhileEachOfAThousandAddressesHoldsAnIdleConnection)
{
	// One connection from each of 1,024 addresses, never logging in, remade whenever it is let go:
	// as many as the places of clients not logged in.
	constexpr std::size_t ADDRESSES = 1024;
	constexpr int TRIES = 5;
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(ADDRESSES + 8)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = interactive\npeers = 2048\nloginpeers = 1024\n");
	{
		CSqliteDatabase database(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, CMetaserverDatabase::DEFAULT_GAME);
		CLobbyAccounts accounts(database, CLobbyPasswords::DefaultCost());
		for (int attempt = 0; attempt < TRIES; ++attempt)
			accounts.AddUser("honest" + std::to_string(attempt), "normal", "pw-honest");
	}
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();

	CLobbyLoadClients flood(ADDRESSES, 1);
	std::size_t remade = 0;
	const auto keepHolding = [&] { remade += flood.Reconnect(port); };
	ASSERT_TRUE(flood.ConnectAll(port, 120.0)) << "every idle connection admitted";

	double slowest = 0.0;
	int mostAttempts = 0;
	for (int attempt = 0; attempt < TRIES; ++attempt)
	{
		const SNewcomer honest = NewcomerLogsIn(flood, keepHolding, port, 0x7F030001u + static_cast<uint32_t>(attempt),
			"honest" + std::to_string(attempt), "pw-honest", 5.0 * TEST_TIME_STRETCH);
		ASSERT_TRUE(honest.admitted) << "try " << attempt << ": admitted within five seconds";
		EXPECT_EQ(honest.result, 1) << "try " << attempt << ": admitted and logged in within five seconds";
		slowest = std::max(slowest, honest.loggedInAfter);
		mostAttempts = std::max(mostAttempts, honest.attempts);
	}
	std::cout << "Idle connections from " << ADDRESSES << " addresses, one each, remade when let go: an honest newcomer admitted and logged in at each of "
			  << TRIES << " tries, the slowest after " << slowest << " s and " << mostAttempts << " connection attempts; " << remade
			  << " idle connections remade" << std::endl;
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, TheOwnerWithHisDeviceKeyLogsInWithinFiveSecondsAnywhereAndOnANewDeviceWithinThirtyWhileGuessesFromFreshNetworksWait)
{
	constexpr int TRIES = 5;
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(64 + 16)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	WriteLobby(home, "", {"owner"});
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	CLobbyLoadClients pump(0);
	uint32_t network = 0;
	// The owner logged in at home before, and his game keeps the device key it was handed.
	CLoginTries tries(server, pump, [] {}, port);
	ASSERT_EQ(tries.Try(0x7F040001u, "owner").first, LOGIN_DONE);
	for (const std::size_t outstanding : {std::size_t{16}, std::size_t{64}})
	{
		CFreshGuessers guessers(outstanding, port, "owner");
		const auto keep = [&guessers] { guessers.Keep(); };
		tries.SetKeep(keep);
		// The account is kept busy: more guesses than wait are sent.
		ASSERT_TRUE(pump.PumpUntil([&] { keep(); return guessers.GetGuesses() >= 3 * outstanding; }, 60.0 * TEST_TIME_STRETCH));
		// With his key, from an address of a network never seen before, each try.
		int loggedIn = 0;
		double slowest = 0.0;
		for (int attempt = 0; attempt < TRIES; ++attempt)
		{
			const auto [result, seconds] = tries.Try(0x7F050001u + (network++ << 8), "owner", true);
			EXPECT_EQ(result, LOGIN_DONE) << outstanding << " outstanding, with his key, try " << attempt;
			loggedIn += result == LOGIN_DONE ? 1 : 0;
			slowest = std::max(slowest, seconds);
		}
		std::cout << outstanding << " guesses outstanding from fresh networks, the owner with his device key from a new network each try: logged in "
				  << loggedIn << " of " << TRIES << ", every answer within " << slowest << " s" << std::endl;
		// On a device never used before, from a new network, trying again a second after each refusal.
		for (int attempt = 0; attempt < 2; ++attempt)
		{
			const auto start = std::chrono::steady_clock::now();
			int refusals = 0;
			int result = -1;
			while (FloodSeconds(start) < 30.0 * TEST_TIME_STRETCH)
			{
				result = tries.Try(0x7F050001u + (network++ << 8), "owner", false, 30.0 * TEST_TIME_STRETCH - FloodSeconds(start)).first;
				if (result == LOGIN_DONE)
					break;
				++refusals;
				pump.PumpUntil([&] { keep(); return false; }, 1.0);
			}
			EXPECT_EQ(result, LOGIN_DONE) << outstanding << " outstanding, on a new device, attempt " << attempt;
			std::cout << outstanding << " guesses outstanding from fresh networks, the owner on a new device from a new network: "
					  << (result == LOGIN_DONE ? "logged in" : "not logged in") << " after " << FloodSeconds(start) << " s and " << refusals
					  << " refusals; " << guessers.GetGuesses() << " guesses sent, " << guessers.GetCrowded() << " refused as crowded" << std::endl;
		}
	}
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, AnHonestNewcomerIsNeverLetGoBeforeHerLoginIsAnsweredWhileConnectionsFromFreshNetworksAreRemadeBeforeTheyAreLate)
{
	// Every place of clients not logged in held by connections each remade before it is LOGIN_GRACE old,
	// each time from a network used once; a sanitized server, many times slower, meets a quarter of them.
	constexpr std::size_t PLACES = SANITIZED_BUILD ? 256 : 1024;
	constexpr int TRIES = 10;
	const auto REMADE_AFTER = std::chrono::milliseconds(2500);
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(PLACES + 32)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	std::vector<std::string> accounts;
	for (int attempt = 0; attempt < TRIES; ++attempt)
		accounts.push_back("honest" + std::to_string(attempt));
	WriteLobby(home, "peers = " + std::to_string(2 * PLACES) + "\nloginpeers = " + std::to_string(PLACES) + "\n", accounts);
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();

	CLobbyLoadClients flood(PLACES, 1);
	uint32_t fresh = 0;
	std::vector<std::chrono::steady_clock::time_point> made(PLACES, std::chrono::steady_clock::now());
	for (std::size_t i = 0; i < PLACES; ++i)
		flood.Remake(i, FreshNetworkAddress(fresh++), port);
	std::size_t remade = 0;
	const auto keep = [&] {
		const auto now = std::chrono::steady_clock::now();
		for (std::size_t i = 0; i < PLACES; ++i)
		{
			if (flood[i].IsRefused() || flood[i].IsDisconnected() || now - made[i] > REMADE_AFTER)
			{
				flood.Remake(i, FreshNetworkAddress(fresh++ % 50000), port);
				made[i] = now;
				++remade;
			}
		}
	};
	ASSERT_TRUE(flood.PumpUntil([&] { keep(); return flood.CountAdmitted() >= PLACES * 3 / 4; }, 60.0 * TEST_TIME_STRETCH));
	CLoginTries tries(server, flood, keep, port);
	int admitted = 0;
	int loggedIn = 0;
	int letGo = 0;
	double slowest = 0.0;
	for (int attempt = 0; attempt < TRIES; ++attempt)
	{
		// Her game connects again when refused, from her own address, and logs in once admitted: she is
		// never let go before she is answered.
		const auto [result, seconds] = tries.Try(0x7F030001u, "honest" + std::to_string(attempt));
		EXPECT_FALSE(tries.GetLast().letGo) << "try " << attempt;
		EXPECT_TRUE(result == LOGIN_DONE || result < 0) << "try " << attempt << ": " << result;
		admitted += tries.GetLast().admitted ? 1 : 0;
		letGo += tries.GetLast().letGo ? 1 : 0;
		loggedIn += result == LOGIN_DONE ? 1 : 0;
		slowest = std::max(slowest, seconds);
	}
	std::cout << PLACES << " places held by connections remade from fresh networks before they are " << REMADE_AFTER.count() << " ms old ("
			  << remade << " remade): an honest newcomer admitted within five seconds at " << admitted << " of " << TRIES
			  << " tries and logged in at " << loggedIn << ", let go before her answer " << letGo << " times; the slowest after " << slowest << " s"
			  << std::endl;
	EXPECT_GT(loggedIn, 0);
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, NewcomersAndTheOwnerLogInWithinFiveSecondsWhileEveryPlaceSendsWrongPasswordsForTwentySevenAccountsInTurn)
{
	// Every place of clients not logged in, each from a network of its own, sends a wrong password for the
	// next of 27 accounts, the owner's among them, as soon as its last is answered, and comes back from its
	// address when let go. A sanitized server, many times slower, meets a quarter of them.
	constexpr std::size_t PLACES = SANITIZED_BUILD ? 256 : 1024;
	constexpr std::size_t ACCOUNTS = 27;
	constexpr int NEWCOMERS = 15;
	constexpr int OWNER_TRIES = 7;
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(PLACES + 32)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	std::vector<std::string> accounts{"owner"};
	for (std::size_t account = 1; account < ACCOUNTS; ++account)
		accounts.push_back("victim" + std::to_string(account));
	for (int newcomer = 0; newcomer < NEWCOMERS; ++newcomer)
		accounts.push_back("newcomer" + std::to_string(newcomer));
	WriteLobby(home, "peers = " + std::to_string(2 * PLACES) + "\nloginpeers = " + std::to_string(PLACES) + "\n", accounts);
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	const long startMemory = server.GetMemoryKib();
	CLobbyLoadClients flood(PLACES, 1);
	CLoginTries tries(server, flood, [] {}, port);
	ASSERT_EQ(tries.Try(0x7F040001u, "owner").first, LOGIN_DONE) << "the owner logged in at home before";
	for (std::size_t i = 0; i < PLACES; ++i)
		flood.Remake(i, FreshNetworkAddress(static_cast<uint32_t>(i)), port);
	std::vector<bool> sent(PLACES, false);
	std::size_t guesses = 0;
	std::size_t crowded = 0;
	const auto keep = [&] {
		for (std::size_t i = 0; i < PLACES; ++i)
		{
			if (flood[i].IsRefused() || flood[i].IsDisconnected())
			{
				flood.Remake(i, flood[i].GetSourceAddress(), port);
				sent[i] = false;
				continue;
			}
			CLobbyWireClient& client = flood[i];
			const auto answers = CommandsOf<CLoginResponseCommand>(client.GetCommands());
			if (!client.IsAdmitted() || (sent[i] && answers.empty()))
				continue;
			crowded += !answers.empty() && answers.front()->GetResult() == LOGIN_CROWDED ? 1 : 0;
			client.TakeCommands();
			client.Send(CRequestLoginCommand(accounts[guesses++ % ACCOUNTS], "guess", CObjectRef()));
			client.Flush();
			sent[i] = true;
		}
	};
	// Every place has guessed twice: each account's lanes are full.
	ASSERT_TRUE(flood.PumpUntil([&] { keep(); return guesses >= 2 * PLACES; }, 120.0 * TEST_TIME_STRETCH)) << guesses << " guesses";
	tries.SetKeep(keep);
	// Each newcomer is admitted within five seconds, and his login waits its turn among the strangers'.
	int newcomers = 0;
	double slowestAdmission = 0.0;
	double slowestNewcomer = 0.0;
	for (int newcomer = 0; newcomer < NEWCOMERS; ++newcomer)
	{
		const uint32_t address = FreshNetworkAddress(static_cast<uint32_t>(PLACES) + static_cast<uint32_t>(newcomer));
		const auto [result, seconds] = tries.Try(address, "newcomer" + std::to_string(newcomer), false, 30.0 * TEST_TIME_STRETCH);
		const SNewcomer& last = tries.GetLast();
		EXPECT_TRUE(last.admitted && last.admittedAfter <= 5.0 * TEST_TIME_STRETCH)
			<< "newcomer " << newcomer << " admitted after " << last.admittedAfter << " s and " << last.attempts << " connections";
		EXPECT_EQ(result, LOGIN_DONE) << "newcomer " << newcomer;
		newcomers += result == LOGIN_DONE ? 1 : 0;
		slowestAdmission = std::max(slowestAdmission, last.admittedAfter);
		slowestNewcomer = std::max(slowestNewcomer, seconds);
	}
	int owner = 0;
	double slowestOwner = 0.0;
	for (int attempt = 0; attempt < OWNER_TRIES; ++attempt)
	{
		const auto [result, seconds] = tries.Try(0x7F040001u, "owner");
		EXPECT_EQ(result, LOGIN_DONE) << "the owner at home, try " << attempt << ", admitted " << tries.GetLast().admitted << " after "
									  << tries.GetLast().admittedAfter << " s and " << tries.GetLast().attempts << " connections";
		EXPECT_FALSE(tries.GetLast().letGo) << "the owner at home, try " << attempt;
		owner += result == LOGIN_DONE ? 1 : 0;
		slowestOwner = std::max(slowestOwner, seconds);
	}
	const long endMemory = server.GetMemoryKib();
	const long peakMemory = server.GetPeakMemoryKib();
	std::cout << PLACES << " connections from networks of their own guessing at " << ACCOUNTS << " accounts in turn (" << guesses << " guesses, "
			  << crowded << " refused as crowded): newcomers from fresh networks logged in " << newcomers << " of " << NEWCOMERS
			  << ", the slowest admitted after " << slowestAdmission << " s and logged in after " << slowestNewcomer << " s; the owner at home " << owner << " of " << OWNER_TRIES << ", the slowest after "
			  << slowestOwner << " s; server memory " << startMemory / 1024 << " MiB at the start, " << endMemory / 1024 << " MiB at the end, at most "
			  << peakMemory / 1024 << " MiB" << std::endl;
	// What the server holds beyond its start is the hashes being computed, one a worker, and the flood's
	// logins and connections, all bounded; a sanitizer keeps freed memory a while and is not measured.
	if (!SANITIZED_BUILD)
	{
		const long hashesKib = static_cast<long>(CLoginQueue::DefaultWorkerCount() * CLobbyPasswords::DefaultCost().memory / 1024);
		EXPECT_LT(peakMemory, startMemory + hashesKib + 64 * 1024);
	}
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST(LobbyFlood, AnHonestNewcomerAndTheOwnerLogInWithinFiveSecondsWhileConnectionsAreRemadeBeforeTheyAreLateAndGuessesWait)
{
	// One connection from each of 1,024 addresses, as many as the places of clients not logged in, each
	// remade before it is LOGIN_GRACE old; 16 guesses at the owner's password outstanding. A sanitized
	// server, many times slower, meets a quarter of them with a quarter of the places.
	constexpr std::size_t ADDRESSES = SANITIZED_BUILD ? 256 : 1024;
	constexpr int TRIES = 5;
	const auto REMADE_AFTER = std::chrono::milliseconds(2500);
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(ADDRESSES + 32)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	std::vector<std::string> accounts{"owner"};
	for (int attempt = 0; attempt < TRIES; ++attempt)
		accounts.push_back("honest" + std::to_string(attempt));
	WriteLobby(home, "peers = " + std::to_string(2 * ADDRESSES) + "\nloginpeers = " + std::to_string(ADDRESSES) + "\n", accounts);
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();

	// Each network holds as many of them as a network may hold places not logged in.
	CLobbyLoadClients flood(ADDRESSES, 1, SAdmissionLimits::For(ADDRESSES).networkPlaces);
	ASSERT_TRUE(flood.ConnectAll(port, 120.0)) << "every connection admitted";
	std::vector<const CLobbyWireClient*> clients(ADDRESSES, nullptr);
	std::vector<std::chrono::steady_clock::time_point> admitted(ADDRESSES);
	std::size_t remade = 0;
	CFreshGuessers guessers(16, port, "owner");
	bool guessing = false;
	const auto keep = [&] {
		const auto now = std::chrono::steady_clock::now();
		for (std::size_t i = 0; i < ADDRESSES; ++i)
		{
			CLobbyWireClient& client = flood[i];
			if (clients[i] != &client)
			{
				clients[i] = &client;
				admitted[i] = {};
			}
			if (client.IsAdmitted() && !client.IsDisconnected() && admitted[i] == std::chrono::steady_clock::time_point{})
				admitted[i] = now;
			else if (admitted[i] != std::chrono::steady_clock::time_point{} && now - admitted[i] > REMADE_AFTER && !client.IsDisconnected())
				client.Drop();
		}
		remade += flood.Reconnect(port);
		if (guessing)
			guessers.Keep();
	};
	CLoginTries tries(server, flood, keep, port);
	// The owner logged in at home before the guessing began: a set-up step, given the time a busy machine may need
	// to find him a place. Until then a stranger's login, it could wait behind the guesses without keeping its place.
	ASSERT_EQ(tries.Try(0x7F040001u, "owner", false, 30.0 * TEST_TIME_STRETCH).first, LOGIN_DONE);
	guessing = true;
	ASSERT_TRUE(flood.PumpUntil([&] { keep(); return guessers.GetGuesses() >= 48; }, 60.0 * TEST_TIME_STRETCH));

	double slowestNewcomer = 0.0;
	double slowestOwner = 0.0;
	for (int attempt = 0; attempt < TRIES; ++attempt)
	{
		const auto [newcomer, newcomerSeconds] = tries.Try(0x7F030001u + static_cast<uint32_t>(attempt), "honest" + std::to_string(attempt));
		EXPECT_EQ(newcomer, LOGIN_DONE) << "the newcomer, try " << attempt;
		slowestNewcomer = std::max(slowestNewcomer, newcomerSeconds);
		const auto [owner, ownerSeconds] = tries.Try(0x7F040001u, "owner");
		EXPECT_EQ(owner, LOGIN_DONE) << "the owner at home, try " << attempt;
		slowestOwner = std::max(slowestOwner, ownerSeconds);
	}
	std::cout << ADDRESSES << " connections remade before they are " << REMADE_AFTER.count() << " ms old (" << remade << " remade) and 16 guesses outstanding ("
			  << guessers.GetGuesses() << " sent): an honest newcomer logged in at each of " << TRIES << " tries, the slowest after " << slowestNewcomer
			  << " s; the owner at home the slowest after " << slowestOwner << " s" << std::endl;
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}

// A thousand addresses send commands that no client may send, each a line for the log were it written: however many
// addresses send them, the log takes a bound of lines about requests a minute from all of them together, counts
// included, and one line more with the count of those left out.
TEST(LobbyFlood, JunkFromAThousandAddressesAddsABoundedNumberOfLinesAMinuteToTheLog)
{
	constexpr int JUNK_EACH = 40;
	ASSERT_TRUE(CLobbyLoadClients::RaiseOpenFileLimit(FLOOD_ADDRESSES + 8)) << "every client needs a socket of its own";
	const SLobbyCommandsRegistered commands;
	CTempDir home;
	home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = least\nlogintimeout = 600\n");
	CLobbyProcess server(home.Str(), {});
	const uint16_t port = server.WaitForPort(30.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	CLobbyLoadClients flood(FLOOD_ADDRESSES, 1);
	ASSERT_TRUE(flood.ConnectAll(port, 60.0 * TEST_TIME_STRETCH)) << "every flooding address admitted";
	const std::string logPath = "Kestrun/TalvoraLobby/logs/metaserver.log";
	const auto requestLines = [](const std::string& log, const std::string& text) {
		std::size_t lines = 0;
		for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
			++lines;
		return lines;
	};
	const std::string junk = "that no client may send was dropped";
	const std::size_t logBefore = home.ReadFile(logPath).size();

	const auto start = std::chrono::steady_clock::now();
	for (int round = 0; round < JUNK_EACH; ++round)
	{
		for (std::size_t i = 0; i < FLOOD_ADDRESSES; ++i)
			flood[i].Send(CMotdCommand("junk " + std::to_string(round), 0, 0));
		flood.FlushAll();
		flood.Pump(0);
	}
	// The server has written what it takes of them once the bound is reached; a while more for the rest to arrive.
	flood.PumpUntil([&] { return requestLines(home.ReadFile(logPath), junk) >= CClientLog::SERVER_LINES_PER_MINUTE; }, 30.0 * TEST_TIME_STRETCH);
	flood.PumpUntil([] { return false; }, 2.0);
	const double seconds = FloodSeconds(start);
	// The counts of the minute are written when the server stops.
	EXPECT_EQ(server.Stop(SIGTERM), 0);
	const std::string log = home.ReadFile(logPath).substr(logBefore);
	const std::size_t written = requestLines(log, junk) + requestLines(log, " more lines about requests from ");
	const std::size_t leftOutLines = requestLines(log, " lines about requests left out within a minute");
	const double minutes = std::ceil(seconds / 60.0);
	std::cout << FLOOD_ADDRESSES << " addresses sending " << JUNK_EACH << " commands no client may send each, in " << seconds << " s: " << written
			  << " lines about them written whole, " << leftOutLines << " count of the rest; " << log.size() << " bytes of metaserver.log, "
			  << static_cast<double>(log.size()) / minutes * 1440.0 / (1024.0 * 1024.0) << " MiB a day at most at that rate" << std::endl;
	EXPECT_GE(written, CClientLog::SERVER_LINES_PER_MINUTE) << "the flood reached the bound";
	EXPECT_LE(written, static_cast<std::size_t>(minutes) * CClientLog::SERVER_LINES_PER_MINUTE);
	EXPECT_GE(leftOutLines, 1u);
	EXPECT_LE(leftOutLines, static_cast<std::size_t>(minutes) + 1);
}
