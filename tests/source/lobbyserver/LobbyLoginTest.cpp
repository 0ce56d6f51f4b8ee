#include "LobbyServerFixture.h"

#include "TempDir.h"
#include "lobbyserver/LobbyLogFiles.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/MD5.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/MotdCommand.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <sstream>

namespace
{
	// The lobby database over another, with one statement made to fail.
	class CFailingDatabase : public CMetaserverDatabase
	{
	public:
		CFailingDatabase(std::unique_ptr<CMetaserverDatabase> inner, EMetaserverStatement failing)
			: CMetaserverDatabase(inner->GetGameName())
			, m_Inner(std::move(inner))
			, m_Failing(failing)
		{
		}

	protected:
		CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override
		{
			if (statement == m_Failing)
				throw Failure("test", __LINE__, statement, "made to fail");
			return m_Inner->Query(statement, parameters);
		}

	private:
		std::unique_ptr<CMetaserverDatabase> m_Inner;
		EMetaserverStatement m_Failing;
	};

	// The lines of a log file, each repeated line as often as its count says.
	std::vector<std::string> ExpandedLogLines(const std::string& log)
	{
		std::vector<std::string> lines;
		std::istringstream stream(log);
		std::string line;
		while (std::getline(stream, line))
		{
			unsigned long more = 0;
			if (!lines.empty() && std::sscanf(line.c_str(), "(the line above came %lu time", &more) == 1)
				lines.insert(lines.end(), more, std::string(lines.back()));
			else
				lines.push_back(line);
		}
		return lines;
	}

	class LobbyLoginTest : public CLobbyServerTest
	{
	protected:
		int LoginCount(int32_t id) { return std::atoi(Database().Query(STATEMENT_GAME_USER_COUNTERS, {id}).GetCell(0, 0).c_str()); }
		CMetaserverApplication& Application() { return m_Server->GetApplication(); }
	};
}

TEST_F(LobbyLoginTest, ResultCodesOnSqlite)
{
	const int32_t anna = AddAccount("anna", "right");
	const int32_t bert = AddAccount("bert", "right");
	const int32_t cora = AddAccount("cora", "right");
	Database().Query(STATEMENT_SET_USER_STATUS, {"ban", "bert"});
	Database().Query(STATEMENT_SET_USER_IDLETIME, {1, "cora"});
	const struct
	{
		const char* name;
		const char* password;
		int32_t id;
		int result;
	} cases[] = {
		{"anna", "wrong", anna, 2},
		{"nobody", "right", 0, 3},
		{"Anna", "right", anna, 3},
		{"bert", "right", bert, 5},
		{"bert", "wrong", bert, 5},
		{"cora", "wrong", cora, 6},
		{"cora", "right", cora, 6},
		{"an\xA7Yna", "right", 0, 3},
		{"anna", "right", anna, 1},
		{"anna", "right", anna, 6},
	};
	for (const auto& c : cases)
	{
		const int before = LoginCount(c.id);
		CLobbyWireClient& client = Connect();
		EXPECT_EQ(LogIn(client, c.name, c.password), c.result) << c.name << " " << c.password;
		Settle();
		const std::vector<std::unique_ptr<CCommand>> received = client.TakeCommands();
		EXPECT_EQ(LoginCount(c.id), before + (c.result == 1 ? 1 : 0)) << c.name << " " << c.password;
		const std::vector<const CMotdCommand*> motd = CommandsOf<CMotdCommand>(received);
		ASSERT_EQ(motd.size(), c.result == 1 ? 1u : 0u) << c.name << " " << c.password;
		if (c.result != 1)
			continue;
		EXPECT_EQ(received.back().get(), motd.front()) << "the message of the day follows the answer";
		EXPECT_EQ(motd.front()->GetText(), "Welcome to the Talvora lobby.");
		const auto* answer = CommandsOf<CLoginResponseCommand>(received).front();
		EXPECT_EQ(answer->GetUserId(), static_cast<uint32_t>(anna));
		EXPECT_EQ(answer->GetLoginClient().GetPair(), LOGIN_HANDLER);
		EXPECT_EQ(Application().FindUser("anna")->GetMachine(), client.GetMachine());
	}
}

TEST_F(LobbyLoginTest, LoginAnswersTheKindOfUser)
{
	for (const auto& [type, answer] : std::vector<std::pair<std::string, int>>{{"admin", 2}, {"kestrun", 1}, {"administrator", 0}, {"normal", 0}})
	{
		AddAccount(type, "pw", type);
		CLobbyWireClient& client = Connect();
		ASSERT_EQ(LogIn(client, type, "pw"), 1);
		EXPECT_EQ(CommandsOf<CLoginResponseCommand>(client.GetCommands()).front()->GetUserType(), answer) << type;
	}
}

TEST_F(LobbyLoginTest, AnotherGameLogsInThroughItsOwnUsers)
{
	StartServer("north_2");
	const int32_t anna = AddAccount("anna", "right");
	CLobbyWireClient& client = Connect();
	EXPECT_EQ(LogIn(client, "anna", "wrong"), 2);
	EXPECT_EQ(LogIn(client, "anna", "right"), 1);
	EXPECT_EQ(LoginCount(anna), 1);
	EXPECT_EQ(Database().Query(STATEMENT_GAME_USER_BY_NAME, {"anna"}).GetCell(0, 9), "1") << "marked logged in";
}

TEST_F(LobbyLoginTest, FailedIdQueryAfterARightPasswordAnswersDatabaseFailure)
{
	CTempDir folder;
	const std::string path = folder.Str() + "/lobby.db";
	CMetaserverDatabase::Install(std::make_unique<CSqliteDatabase>(path, "velmar"));
	const int32_t anna = AddAccount("anna", "right");
	CMetaserverDatabase::Install(std::make_unique<CFailingDatabase>(std::make_unique<CSqliteDatabase>(path, "velmar"), STATEMENT_USER_ID_BY_NAME));
	CLobbyWireClient& client = Connect();
	EXPECT_EQ(LogIn(client, "anna", "right"), 0);
	EXPECT_EQ(Application().FindUser("anna"), nullptr);
	EXPECT_EQ(LoginCount(anna), 0);
	EXPECT_EQ(Database().Query(STATEMENT_USER_BY_NAME, {"anna"}).GetCell(0, 3), "0") << "not left marked logged in";
}

TEST_F(LobbyLoginTest, LoginsAreFinishedInArrivalOrder)
{
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<std::string> answered;
	const auto start = [&](const std::string& name, const std::string& password) {
		logins.Start({name, MD5HexDigest(password), 0, 0, 0, [&answered, name](int result, int32_t) {
			answered.push_back(name + " " + std::to_string(result));
		}});
	};
	// Logins decided by their row wait for the passwords compared before them.
	start("anna", "right");
	start("nobody", "x");
	start("bert", "wrong");
	start("anna", "right");
	logins.FinishAll();
	EXPECT_EQ(answered, (std::vector<std::string>{"anna 1", "nobody 3", "bert 2", "anna 6"}));
	EXPECT_EQ(logins.GetPendingCount(), 0u);
}

TEST_F(LobbyLoginTest, SecondLoginFromAConnectionWhileTheFirstIsCheckedIsDropped)
{
	AddAccount("anna", "right");
	CLoginQueue& logins = Application().GetLogins();
	int answers = 0;
	const auto answer = [&answers](int, int32_t) { ++answers; };
	logins.Start({"anna", MD5HexDigest("right"), 0, 0, 7, answer});
	logins.Start({"anna", MD5HexDigest("right"), 0, 0, 7, answer});
	logins.Start({"anna", MD5HexDigest("right"), 0, 0, 8, answer});
	logins.FinishAll();
	EXPECT_EQ(answers, 2);
}

TEST_F(LobbyLoginTest, LogoutLostConnectionAndSilenceEachLogTheUserOut)
{
	const struct
	{
		const char* how;
		std::function<void(CLobbyWireClient&)> leave;
	} cases[] = {
		{"logout", [](CLobbyWireClient& client) { client.Send(CLogoutCommand("anna", "right")); }},
		{"lost connection", [](CLobbyWireClient& client) { client.Drop(); }},
		{"silence", [this](CLobbyWireClient&) {
			 for (int second = 0; second < 3; ++second)
				 Application().CountIdleSecond(2);
		 }},
	};
	AddAccount("anna", "right");
	for (const auto& c : cases)
	{
		CLobbyWireClient& client = Connect();
		ASSERT_EQ(LogIn(client, "anna", "right"), 1) << c.how;
		c.leave(client);
		EXPECT_TRUE(StepUntil([&] { return Application().FindUser("anna") == nullptr; })) << c.how;
		EXPECT_EQ(Database().Query(STATEMENT_USER_BY_NAME, {"anna"}).GetCell(0, 3), "0") << c.how;
	}
}

TEST_F(LobbyLoginTest, CheckedCommandsKeepAUserFromBeingIdle)
{
	AddAccount("anna", "right");
	CLobbyWireClient& client = Connect();
	ASSERT_EQ(LogIn(client, "anna", "right"), 1);
	for (int second = 0; second < 5; ++second)
	{
		Application().CountIdleSecond(2);
		client.Send(CKeepAliveCommand("anna", "right"));
		ASSERT_TRUE(StepUntil([&] { return Application().FindUser("anna")->GetActivity() == 0; })) << second;
	}
	EXPECT_NE(Application().FindUser("anna"), nullptr);
	// A logout in another's name, or from another connection, changes nothing.
	CLobbyWireClient& other = Connect();
	other.Send(CLogoutCommand("anna", "right"));
	client.Send(CLogoutCommand("bert", "right"));
	Settle();
	EXPECT_NE(Application().FindUser("anna"), nullptr);
}

TEST_F(LobbyLoginTest, StartLogsEveryoneOut)
{
	AddAccount("anna", "right");
	Database().Query(STATEMENT_SET_USER_IDLETIME, {1, "anna"});
	m_Server.reset();
	m_Server = std::make_unique<CLobbyServer>(*m_Configuration);
	EXPECT_EQ(LogIn(Connect(), "anna", "right"), 1) << "a crash left her marked logged in";
}

TEST(LoginFailureWait, GrowsFromASecondToAMinute)
{
	const struct
	{
		std::size_t failures;
		int limit;
		long long seconds;
	} cases[] = {
		{0, 5, 0}, {4, 5, 0}, {5, 5, 1}, {6, 5, 2}, {7, 5, 4}, {10, 5, 32}, {11, 5, 60}, {400, 5, 60}, {1, 1, 1}, {3, 1, 4},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CLoginQueue::FailureWait(c.failures, c.limit), std::chrono::seconds(c.seconds)) << c.failures << " of " << c.limit;
	}
}

TEST_F(LobbyLoginTest, PasswordGuessingSlowsDownAndEachFailureIsLogged)
{
	for (const bool sameConnection : {true, false})
	{
		const char* how = sameConnection ? "one connection" : "a new connection each time";
		StartServer("velmar", "loginfailures = 2");
		CTempDir logFolder;
		std::string log;
		{
			const CLobbyLogFiles logs(logFolder.Str(), false);
			AddAccount("anna", "right");
			CLobbyWireClient* client = &Connect();
			std::vector<double> answeredAt;
			const auto start = std::chrono::steady_clock::now();
			for (const char* password : {"wrong1", "wrong2", "wrong3", "right"})
			{
				if (!sameConnection)
					client = &Connect();
				const int result = LogIn(*client, "anna", password);
				EXPECT_EQ(result, std::string(password) == "right" ? 1 : 2) << how << " " << password;
				answeredAt.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
			}
			// Two failures pass; then a second after the latest, then two.
			EXPECT_GE(answeredAt[2] - answeredAt[1], 0.9) << how;
			EXPECT_GE(answeredAt[3] - answeredAt[2], 1.9) << how;
		}
		log = logFolder.ReadFile("metaserver.log");
		std::size_t failures = 0;
		for (const std::string& line : ExpandedLogLines(log))
		{
			if (line.find("Failed login from 127.1.0.") == std::string::npos)
				continue;
			EXPECT_NE(line.find(" for account anna: wrong password"), std::string::npos) << how << ": " << line;
			++failures;
		}
		EXPECT_EQ(failures, 3u) << how << "\n" << log;
	}
}

TEST_F(LobbyLoginTest, SlowedLoginsWaitBoundedAndDropWithTheirConnection)
{
	StartServer("velmar", "loginfailures = 1");
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<int> results;
	const auto answer = [&results](int result, int32_t) { results.push_back(result); };
	logins.Start({"anna", MD5HexDigest("wrong"), 0x0100007Fu, 0, 1, answer});
	logins.FinishAll();
	ASSERT_EQ(results, std::vector<int>{LOGIN_WRONG_PASSWORD});
	results.clear();

	// Guesses from twenty addresses: a few wait their turn, the others are refused at once, unread.
	constexpr int GUESSES = 20;
	for (int i = 0; i < GUESSES; ++i)
		logins.Start({"anna", MD5HexDigest("guess"), 0x0200007Fu + (static_cast<uint32_t>(i) << 24), 0, 100 + i, answer});
	EXPECT_EQ(logins.GetWaitingCount(), CLoginQueue::MAX_WAITING_PER_KEY);
	logins.FinishReady();
	EXPECT_EQ(results, std::vector<int>(GUESSES - CLoginQueue::MAX_WAITING_PER_KEY, LOGIN_DATABASE_FAILURE));
	results.clear();

	// Another account from another address is not held up by them.
	logins.Start({"bert", MD5HexDigest("right"), 0x0300007Fu, 0, 50, answer});
	const auto start = std::chrono::steady_clock::now();
	while (results.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
		logins.FinishReady();
	EXPECT_EQ(results, std::vector<int>{LOGIN_DONE});
	results.clear();

	// Their connections are lost: they go unanswered.
	for (int i = 0; i < GUESSES; ++i)
		logins.DropMachine(100 + i);
	const auto dropped = std::chrono::steady_clock::now();
	while (logins.GetPendingCount() > 0 && std::chrono::steady_clock::now() - dropped < std::chrono::seconds(5))
		logins.FinishReady();
	EXPECT_EQ(logins.GetPendingCount(), 0u);
	EXPECT_TRUE(results.empty());

	// A login whose connection is lost while it is checked is not answered either.
	logins.Start({"bert", MD5HexDigest("right"), 0x0400007Fu, 0, 60, answer});
	logins.DropMachine(60);
	logins.FinishAll();
	EXPECT_TRUE(results.empty());
	EXPECT_EQ(logins.GetPendingCount(), 0u);
}
