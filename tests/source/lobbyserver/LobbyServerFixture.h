// The lobby server in the test's own process, on an SQLite database in memory (or another database a
// test chooses) and a port of the system's choice, with wire clients that connect, log in and collect
// what the server sends them.
#pragma once

#include "LobbyCommandsRegistered.h"
#include "LobbyWireClient.h"

#include "../../vantorlib/metaserver/MetaserverTestSupport.h"
#include "lobbyserver/LobbyAccounts.h"
#include "lobbyserver/LobbyServer.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/MetaserverConfiguration.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/RequestLoginCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>

class CLobbyServerTest : public testing::Test
{
protected:
	// The handler id every test login names; the server only copies it back.
	static constexpr CIdPair LOGIN_HANDLER{28, 40};

	void SetUp() override { StartServer("velmar"); }
	void TearDown() override
	{
		m_Clients.clear();
		m_Server.reset();
		CMetaserverDatabase::Install(nullptr);
		m_Commands.reset();
	}

	// A fresh server of the game, with the configuration's further text.
	void StartServer(const std::string& game, const std::string& settings = "")
	{
		m_Clients.clear();
		m_Server.reset();
		m_Commands.reset();
		m_Commands = std::make_unique<SLobbyCommandsRegistered>();
		m_Configuration = std::make_unique<CMetaserverConfiguration>();
		ReadObjectFrom("listenport = 0 hashcost = least game = \"" + game + "\" " + settings, false, *m_Configuration);
		CMetaserverDatabase::Install(OpenDatabase(game));
		m_Server = std::make_unique<CLobbyServer>(*m_Configuration);
	}
	// The database a fresh server of the game runs on: SQLite in memory.
	virtual std::unique_ptr<CMetaserverDatabase> OpenDatabase(const std::string& game)
	{
		return std::make_unique<CSqliteDatabase>(CSqliteDatabase::IN_MEMORY, game);
	}

	CMetaserverDatabase& Database() { return *CMetaserverDatabase::Get(); }
	int32_t AddAccount(const std::string& name, const std::string& password, const std::string& type = "normal")
	{
		return CLobbyAccounts(Database(), CLobbyPasswords::LeastCost()).AddUser(name, type, password);
	}

	void Step()
	{
		m_Server->Step(1);
		for (CLobbyWireClient& client : m_Clients)
			client.Pump();
	}
	bool StepUntil(const std::function<bool()>& done, double seconds = 10.0)
	{
		const auto start = std::chrono::steady_clock::now();
		while (!done())
		{
			if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
				return done();
			Step();
		}
		return true;
	}
	// A few rounds, for what is still on its way.
	void Settle()
	{
		for (int i = 0; i < 20; ++i)
			Step();
	}

	// A client connected and admitted, each from a loopback address of its own: the server takes
	// only a few machines from one address.
	CLobbyWireClient& Connect()
	{
		const uint32_t number = static_cast<uint32_t>(m_Clients.size());
		CLobbyWireClient& client = m_Clients.emplace_back(0x7F010001u + (number / 250 << 8) + number % 250);
		client.Connect(m_Server->GetPort());
		EXPECT_TRUE(StepUntil([&] { return client.IsAdmitted(); }));
		return client;
	}

	// The login's answer; -1 when none came, at once when the connection is gone.
	int LogIn(CLobbyWireClient& client, const std::string& name, const std::string& password)
	{
		CObjectRef handler;
		handler.SetPair(LOGIN_HANDLER);
		client.TakeCommands();
		client.Send(CRequestLoginCommand(name, password, handler));
		const auto answered = [&client] { return !CommandsOf<CLoginResponseCommand>(client.GetCommands()).empty(); };
		if (!StepUntil([&] { return answered() || client.IsDisconnected(); }) || !answered())
			return -1;
		return CommandsOf<CLoginResponseCommand>(client.GetCommands()).front()->GetResult();
	}

	// A new client logged in as a new account of that name, with its database id.
	CLobbyWireClient& Player(const std::string& name, uint32_t* id = nullptr, const std::string& type = "normal")
	{
		const int32_t added = AddAccount(name, "pw-" + name, type);
		if (id != nullptr)
			*id = static_cast<uint32_t>(added);
		CLobbyWireClient& client = Connect();
		EXPECT_EQ(LogIn(client, name, "pw-" + name), 1) << name;
		Settle();
		client.TakeCommands();
		return client;
	}

	std::unique_ptr<SLobbyCommandsRegistered> m_Commands;
	std::unique_ptr<CMetaserverConfiguration> m_Configuration;
	std::unique_ptr<CLobbyServer> m_Server;
	std::list<CLobbyWireClient> m_Clients;
};
