/*
 * These tests run the lobby server as a separate process and judge it from outside, by exit codes,
 * printed output, log files and the answers a network client gets. A test usually writes settings
 * into a temporary home folder, adds accounts by running the program with a command, then starts
 * the server on the same folder and logs in. The folder carries the state between those processes,
 * so accounts must be added before the login that needs them. Waiting is done by pumping the
 * client until a condition holds or time runs out.
 */
#include "LobbyCommandsRegistered.h"
#include "LobbyProcess.h"
#include "LobbyWireClient.h"
#include "PostgresTestServer.h"
#include "TempDir.h"
#include "UdpPort.h"

#include "chat/ChatLine.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/MD5.h"
#include "metaserver/RequestLoginCommand.h"
#include "network/GamePorts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
	// The settings of a test server: a port of the system's choice and the cheapest hash.
	const char* const TEST_SERVER_SETTINGS = "listenport = 0\nhashcost = least\n";

	// Googletest builds a new fixture for each test, so every test starts with its own empty home
	// folder. Within one test, all runs and servers share that folder.
	class LobbyProgramTest : public testing::Test
	{
	protected:
		void WriteSettings(const std::string& text) { m_Home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", text); }
		// Runs the program to its end with the given words and standard input, and returns its
		// exit code. The text it printed is left in m_Output, where the next run replaces it.
		int Run(const std::vector<std::string>& words, const std::string& input = "")
		{
			return CLobbyProcess::Run(m_Home.Str(), words, input, m_Output);
		}

		// The condition is tested before the clock, so one that already holds returns at once
		// without pumping. On timeout it is tested a last time, which catches an answer brought by
		// the final pump. The condition runs on every turn and should be quick, because the client
		// isn't pumped meanwhile.
		static bool PumpUntil(CLobbyWireClient& client, const std::function<bool()>& done, double seconds = 20.0)
		{
			const auto start = std::chrono::steady_clock::now();
			while (!done())
			{
				if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
					return done();
				client.Pump();
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
			return true;
		}
		// The login's answer over a new connection; -1 when none came.
		static int LogIn(CLobbyWireClient& client, uint16_t port, const std::string& name, const std::string& password)
		{
			// The request is sent only once the connection is admitted. The first login response
			// in the client's list is taken as the answer, so each login needs a fresh client; a
			// reused one would return its earlier result. The tests expect 1 for success and 2 for
			// a wrong password.
			client.Connect(port);
			if (!PumpUntil(client, [&] { return client.IsAdmitted(); }))
				return -1;
			client.Send(CRequestLoginCommand(name, password, CObjectRef()));
			if (!PumpUntil(client, [&] { return !CommandsOf<CLoginResponseCommand>(client.GetCommands()).empty(); }))
				return -1;
			return CommandsOf<CLoginResponseCommand>(client.GetCommands()).front()->GetResult();
		}

		// Every log file's text together.
		std::string AllLogs() const
		{
			std::string text;
			// ReadFile takes paths relative to the home folder, so each entry's path is converted
			// first.
			for (const auto& entry : std::filesystem::directory_iterator(CLobbyProcess::ServerFolder(m_Home.Str()) + "/logs"))
				text += m_Home.ReadFile(std::filesystem::relative(entry.path(), m_Home.Path()).string());
			return text;
		}

		SLobbyCommandsRegistered m_Commands;
		CTempDir m_Home;
		std::string m_Output;
	};
}

TEST_F(LobbyProgramTest, StartsInAnEmptyFolderWithoutSettingsAndServesItsAccounts)
{
	// Without settings the server uses its fixed default port, unlike the other tests, where the
	// system picks one. Checking first gives a clear message when the port is taken.
	ASSERT_TRUE(IsUdpPortFree(LOBBY_SERVER_PORT)) << "another program holds the lobby's own port " << LOBBY_SERVER_PORT;
	ASSERT_EQ(Run({"adduser", "anna"}, "s3cret\n"), 0) << m_Output;
	EXPECT_EQ(m_Output, "User anna added with id 1\n");
	CLobbyProcess server(m_Home.Str(), {});
	ASSERT_EQ(server.WaitForPort(20.0), LOBBY_SERVER_PORT) << server.GetOutput();
	CLobbyWireClient client;
	EXPECT_EQ(LogIn(client, LOBBY_SERVER_PORT, "anna", "s3cret"), 1);
	EXPECT_EQ(server.Stop(SIGTERM), 0);
	EXPECT_TRUE(std::filesystem::exists(CLobbyProcess::ServerFolder(m_Home.Str()) + "/lobby.db"));
	EXPECT_NE(server.GetOutput().find("User anna logged out."), std::string::npos) << "a stop logs everyone out";
}

TEST_F(LobbyProgramTest, AccountCommands)
{
	WriteSettings(TEST_SERVER_SETTINGS);
	// The rows run in order on one database and build on each other. Anna gets id 1 and root id 2,
	// so the second attempt to add anna must fail, and the two user lists show her state after the
	// ban and after the unban. Moving or removing a row changes what later rows should print.
	const struct
	{
		std::vector<std::string> words;
		const char* input;
		int code;
		const char* output;
	} cases[] = {
		{{"adduser", "anna"}, "s3cret\n", 0, "User anna added with id 1\n"},
		{{"adduser", "root", "administrator"}, "r00t\r\n", 0, "User root added with id 2\n"},
		{{"adduser", "anna"}, "other\n", 1, "There is a user anna already\n"},
		{{"adduser", "bert", "boss"}, "x\n", 1, "Unknown account type boss\n"},
		{{"adduser", "bert"}, "", 1, "No password on standard input\n"},
		{{"adduser", " bert"}, "x\n", 1, "\" bert\" is no user name"},
		{{"adduser", "b\xA7Yert"}, "x\n", 1, "is no user name"},
		{{"passwd", "anna"}, "n3w\n", 0, ""},
		{{"passwd", "nobody"}, "n3w\n", 1, "There is no user nobody\n"},
		{{"ban", "anna"}, "", 0, ""},
		{{"users"}, "", 0, "1\tanna\tnormal\tban\n2\troot\tadministrator\tnormal\n"},
		{{"unban", "anna"}, "", 0, ""},
		{{"users"}, "", 0, "1\tanna\tnormal\tnormal\n2\troot\tadministrator\tnormal\n"},
		{{"remove", "anna"}, "", 1, "Unknown command remove"},
		{{"ban"}, "", 1, "Wrong number of words for ban"},
		{{"-x"}, "", 1, "Unknown option -x"},
		{{"config=/nonexistent/lobby.txt", "users"}, "", 1, "Cannot read the configuration file /nonexistent/lobby.txt"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Run(c.words, c.input), c.code) << c.words[0] << ": " << m_Output;
		// Successful commands must print exactly the given text. For failures the text need only
		// occur somewhere in the output, as some rows give just a part of the message.
		if (c.code == 0)
			EXPECT_EQ(m_Output, c.output) << c.words[0];
		else
			EXPECT_NE(m_Output.find(c.output), std::string::npos) << c.words[0] << ": " << m_Output;
	}
	CLobbyProcess server(m_Home.Str(), {});
	// The settings ask for port 0, so the real port is known only once the running server reports
	// it.
	const uint16_t port = server.WaitForPort(20.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	CLobbyWireClient old;
	EXPECT_EQ(LogIn(old, port, "anna", "s3cret"), 2) << "the password was changed";
	CLobbyWireClient client;
	// This login also shows that the unban above took effect.
	EXPECT_EQ(LogIn(client, port, "anna", "n3w"), 1);
}

TEST_F(LobbyProgramTest, UserLogsInAgainAfterTheServerWasKilled)
{
	WriteSettings(TEST_SERVER_SETTINGS);
	ASSERT_EQ(Run({"adduser", "anna"}, "s3cret\n"), 0) << m_Output;
	{
		CLobbyProcess server(m_Home.Str(), {});
		const uint16_t port = server.WaitForPort(20.0);
		CLobbyWireClient client;
		ASSERT_EQ(LogIn(client, port, "anna", "s3cret"), 1);
		// A killed process has no exit code of its own, hence -1. SIGKILL can't be handled, so the
		// server gets no chance to log anna out, and the second server must cope with whatever
		// state was left in the folder.
		EXPECT_EQ(server.Stop(SIGKILL), -1);
	}
	CLobbyProcess server(m_Home.Str(), {});
	const uint16_t port = server.WaitForPort(20.0);
	CLobbyWireClient client;
	EXPECT_EQ(LogIn(client, port, "anna", "s3cret"), 1);
}

TEST_F(LobbyProgramTest, SilentClientIsLoggedOutAndNoLogHoldsAPassword)
{
	WriteSettings(std::string(TEST_SERVER_SETTINGS) + "idletimeout = 1\npassword = \"db-Pa55\"\nmotd = \"Hi\"\n");
	ASSERT_EQ(Run({"adduser", "anna"}, "s3cret\n"), 0) << m_Output;
	CLobbyProcess server(m_Home.Str(), {"-debug"});
	const uint16_t port = server.WaitForPort(20.0);
	CLobbyWireClient client;
	ASSERT_EQ(LogIn(client, port, "anna", "s3cret"), 1);
	// The client keeps pumping but sends no command after its login, so the one-second idle limit
	// applies. The short wait of 0.01 seconds inside the condition lets the pumping go on between
	// looks at the server's output.
	EXPECT_TRUE(PumpUntil(client, [&] { return server.WaitFor("User anna logged out.", 0.01); }, 10.0)) << server.GetOutput();
	CLobbyWireClient again;
	EXPECT_EQ(LogIn(again, port, "anna", "s3cret"), 1) << "he is no longer counted as logged in";
	// The server is stopped before its logs are read, so nothing is still being written to them.
	EXPECT_EQ(server.Stop(SIGTERM), 0);

	const std::string logs = AllLogs();
	// These two finds show that the logs hold the login and the line about the database password
	// setting. Only then does the absence of the secrets below mean anything.
	EXPECT_NE(logs.find("User anna logged in."), std::string::npos) << logs;
	EXPECT_NE(logs.find("read db password"), std::string::npos);
	for (const std::string& secret : {std::string("s3cret"), MD5HexDigest("s3cret"), std::string("db-Pa55"), std::string("tumo84wex")})
		EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
}

TEST_F(LobbyProgramTest, LoginAndChatOnPostgres)
{
	// The test gets a fresh database, so the account added below can't clash with one from another
	// test.
	const SPostgresConnection database = CPostgresTestServer::Get().FreshDatabase();
	WriteSettings(std::string(TEST_SERVER_SETTINGS) + "database = postgresql\naddress = \"" + database.host + "\"\nport = 5432\nuser = \""
		+ database.user + "\"\ndatabasename = \"" + database.database + "\"\n"
		+ "channellist = { channel = { name = GENERAL } }\n");
	ASSERT_EQ(Run({"adduser", "anna"}, "s3cret\n"), 0) << m_Output;
	CLobbyProcess server(m_Home.Str(), {});
	const uint16_t port = server.WaitForPort(20.0);
	ASSERT_NE(port, 0) << server.GetOutput();
	CLobbyWireClient client;
	ASSERT_EQ(LogIn(client, port, "anna", "s3cret"), 1);
	// The join and chat commands carry the user id, which the client learns only from the login
	// response.
	const uint32_t id = CommandsOf<CLoginResponseCommand>(client.GetCommands()).front()->GetUserId();
	// The chat message names no channel, so the join has to go first to settle where it is heard.
	client.Send(CJoinChannelCommand("GENERAL", id, "", "anna", "s3cret", CObjectRef()));
	client.Send(CLobbyMessageCommand("hello", id, "anna", "s3cret"));
	ASSERT_TRUE(PumpUntil(client, [&] { return !CommandsOf<CDistributeChatCommand>(client.GetCommands()).empty(); }));
	// The client sent only "hello"; the name and the colour codes around it are added on the way
	// back. Y and W aren't hex digits, so each \xA7 escape ends before them.
	EXPECT_EQ(CommandsOf<CDistributeChatCommand>(client.GetCommands()).front()->GetLine()->GetText(), "\xA7Yanna\xA7W: hello");
	EXPECT_EQ(server.Stop(SIGTERM), 0);
}
