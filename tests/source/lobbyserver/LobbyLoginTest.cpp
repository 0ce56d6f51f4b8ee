#include "LobbyServerFixture.h"

#include "TempDir.h"
#include "TestTimeStretch.h"
#include "lobbyserver/LobbyLogFiles.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LoginDeviceKeys.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/LoginQueueLog.h"
#include "metaserver/MD5.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/MotdCommand.h"
#include "network/MetaServerHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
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

	// A loopback address of its own for each number, each in a network (a /24) of its own, in network byte order.
	uint32_t GuessAddress(int number)
	{
		return 0x0100007Fu + (static_cast<uint32_t>(number / 250 + 10) << 8) + (static_cast<uint32_t>(number % 250) << 16);
	}
	// Another address of the network of GuessAddress(number).
	uint32_t NeighbourAddress(int number, int neighbour)
	{
		return GuessAddress(number) + (static_cast<uint32_t>(neighbour) << 24);
	}

	class LobbyLoginTest : public CLobbyServerTest
	{
	protected:
		int LoginCount(int32_t id) { return std::atoi(Database().Query(STATEMENT_GAME_USER_COUNTERS, {id}).GetCell(0, 0).c_str()); }
		CMetaserverApplication& Application() { return m_Server->GetApplication(); }

		// The login queue reads the time from the test, which moves it on by hand.
		void UseHandClock()
		{
			Application().GetLogins().SetTimeSource([this] { return m_Now; });
		}
		void Advance(std::chrono::seconds seconds) { m_Now += seconds; }

		// A client from that address (in host byte order), admitted or refused.
		CLobbyWireClient& ConnectFrom(uint32_t address)
		{
			CLobbyWireClient& client = m_Clients.emplace_back(address);
			client.Connect(m_Server->GetPort());
			EXPECT_TRUE(StepUntil([&] { return client.IsAdmitted() || client.IsRefused(); }));
			return client;
		}

		// Rounds until every login started has been answered.
		void FinishEvery()
		{
			CLoginQueue& logins = Application().GetLogins();
			const auto start = std::chrono::steady_clock::now();
			while (logins.GetPendingCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
				logins.FinishReady();
			ASSERT_EQ(logins.GetPendingCount(), 0u);
		}

		// One connection that guesses at an account's password, a login at a time.
		struct SGuesser
		{
			uint32_t host;
			int32_t machine;
		};
		struct SGuessing
		{
			// Passwords compared, and logins refused by the slow-down with the seconds they named.
			int checked = 0;
			int slowed = 0;
			int longestWait = 0;
		};
		// Each connection guesses at anna's password once a second of the hand clock, for the seconds.
		SGuessing Guess(const std::vector<SGuesser>& guessers, int seconds)
		{
			SGuessing guessing;
			CLoginQueue& logins = Application().GetLogins();
			for (int second = 0; second < seconds; ++second)
			{
				for (const SGuesser& guesser : guessers)
				{
					logins.Start({"anna", MD5HexDigest("guess"), guesser.host, 0, guesser.machine, [&guessing](int result, int32_t, int wait) {
						guessing.checked += result == LOGIN_WRONG_PASSWORD ? 1 : 0;
						guessing.slowed += result == LOGIN_SLOWED ? 1 : 0;
						guessing.longestWait = std::max(guessing.longestWait, wait);
					}});
				}
				FinishEvery();
				Advance(std::chrono::seconds(1));
			}
			return guessing;
		}

		// The owner's login from an address of its own; its result.
		int OwnerLogsIn(uint32_t host)
		{
			int result = -1;
			Application().GetLogins().Start({"anna", MD5HexDigest("right"), host, 0, 9999, [&result](int answer, int32_t, int) { result = answer; }});
			FinishEvery();
			return result;
		}

		CLoginQueue::Clock::time_point m_Now = CLoginQueue::Clock::now();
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
		logins.Start({name, MD5HexDigest(password), 0, 0, 0, [&answered, name](int result, int32_t, int) {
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

TEST_F(LobbyLoginTest, SecondLoginFromAConnectionWhileTheFirstIsUnderWayIsAnsweredAtOnce)
{
	AddAccount("anna", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<std::string> answered;
	const auto start = [&](int32_t machine) {
		logins.Start({"anna", MD5HexDigest("right"), 0, 0, machine, [&answered, machine](int result, int32_t, int) {
			answered.push_back(std::to_string(machine) + " " + std::to_string(result));
		}});
	};
	start(7);
	start(7);
	EXPECT_EQ(answered, std::vector<std::string>{"7 0"}) << "refused before the first is answered";
	start(8);
	logins.FinishAll();
	EXPECT_EQ(answered, (std::vector<std::string>{"7 0", "7 1", "8 6"}));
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

TEST_F(LobbyLoginTest, PasswordGuessingIsRefusedWithTheWaitAndEachFailureIsLogged)
{
	for (const bool sameConnection : {true, false})
	{
		const char* how = sameConnection ? "one connection" : "a new connection each time";
		StartServer("velmar", "loginfailures = 2");
		UseHandClock();
		CTempDir logFolder;
		std::string log;
		{
			const CLobbyLogFiles logs(logFolder.Str(), false);
			AddAccount("anna", "right");
			CLobbyWireClient* client = &ConnectFrom(0x7F060001u);
			const struct
			{
				const char* password;
				int seconds;
				int result;
				int wait;
			} steps[] = {
				// Two failures pass; then a second after the latest, then two, each refusal telling what is left.
				{"wrong1", 0, 2, 0}, {"wrong2", 0, 2, 0}, {"wrong3", 0, 7, 1}, {"wrong3", 1, 2, 0},
				{"right", 1, 7, 1}, {"right", 1, 1, 0},
			};
			for (const auto& step : steps)
			{
				Advance(std::chrono::seconds(step.seconds));
				if (!sameConnection)
					client = &ConnectFrom(0x7F060001u);
				EXPECT_EQ(LogIn(*client, "anna", step.password), step.result) << how << " " << step.password;
				const auto answers = CommandsOf<CLoginResponseCommand>(client->GetCommands());
				ASSERT_FALSE(answers.empty());
				EXPECT_EQ(answers.front()->GetRetrySeconds(), step.wait) << how << " " << step.password;
			}
		}
		log = logFolder.ReadFile("metaserver.log");
		std::size_t failures = 0;
		std::size_t refusals = 0;
		for (const std::string& line : ExpandedLogLines(log))
		{
			if (line.find("Failed login from 127.6.0.1") != std::string::npos)
			{
				EXPECT_NE(line.find(" for account anna: wrong password"), std::string::npos) << how << ": " << line;
				++failures;
			}
			if (line.find(" for account anna refused: too many failed logins, 1 seconds to wait") != std::string::npos)
				++refusals;
		}
		EXPECT_EQ(failures, 3u) << how << "\n" << log;
		EXPECT_EQ(refusals, 2u) << how << "\n" << log;
	}
}

TEST_F(LobbyLoginTest, StrangersGuessesNeverSlowTheOwnerFromAnAddressWithoutFailures)
{
	const struct
	{
		const char* attack;
		int addresses;
		int connections;
		// The passwords compared in a hundred seconds at most.
		int mostChecked;
	} attacks[] = {
		{"16 addresses, a connection each", 16, 1, 16 + 11},
		{"one address, 8 connections", 1, 8, 11},
	};
	for (const auto& attack : attacks)
	{
		StartServer("velmar");
		UseHandClock();
		AddAccount("anna", "right");
		std::vector<SGuesser> guessers;
		for (int address = 0; address < attack.addresses; ++address)
		{
			for (int connection = 0; connection < attack.connections; ++connection)
				guessers.push_back({GuessAddress(address), static_cast<int32_t>(100 + guessers.size())});
		}
		const SGuessing guessing = Guess(guessers, 100);
		EXPECT_LE(guessing.checked, attack.mostChecked) << attack.attack;
		EXPECT_GT(guessing.slowed, 0) << attack.attack;
		EXPECT_EQ(guessing.longestWait, 60) << attack.attack;
		std::cout << "Guessing from " << attack.attack << ": " << guessing.checked << " passwords checked in 100 s, " << guessing.slowed
				  << " logins refused by the slow-down" << std::endl;

		// The account is slowed for the guessers, and the owner logs in from elsewhere at once, even
		// while they go on guessing.
		EXPECT_EQ(OwnerLogsIn(GuessAddress(500)), LOGIN_DONE) << attack.attack;
		Application().Logout(*Application().FindUser("anna"));
		CLoginQueue& logins = Application().GetLogins();
		int slowedGuesses = 0;
		for (const SGuesser& guesser : guessers)
		{
			logins.Start({"anna", MD5HexDigest("guess"), guesser.host, 0, guesser.machine,
				[&slowedGuesses](int result, int32_t, int) { slowedGuesses += result == LOGIN_SLOWED ? 1 : 0; }});
		}
		EXPECT_GT(slowedGuesses, 0) << "the slowed are answered at once";
		EXPECT_EQ(OwnerLogsIn(GuessAddress(501)), LOGIN_DONE) << attack.attack;
		EXPECT_EQ(slowedGuesses, static_cast<int>(guessers.size())) << attack.attack;
	}
}

TEST_F(LobbyLoginTest, TheDeviceKeyOfAnEarlierLoginPassesTheSlowDownUntilTheNextKeyIsShownAndIsForgottenAtAWrongPassword)
{
	UseHandClock();
	AddAccount("anna", "right");
	CLoginQueue& logins = Application().GetLogins();
	int32_t machine = 10;
	// A login of anna from the address with the key; its result, and the key handed out after it.
	const auto logIn = [&](uint32_t host, const std::string& password, const std::string& key) {
		std::pair<int, std::string> answer{-1, ""};
		logins.Start({"anna", MD5HexDigest(password), host, 0, ++machine, [&answer](int result, int32_t, int) { answer.first = result; }, key,
			[&answer](const std::string& issued) { answer.second = issued; }});
		FinishEvery();
		if (Application().FindUser("anna") != nullptr)
			Application().Logout(*Application().FindUser("anna"));
		return answer;
	};
	const std::string first = logIn(GuessAddress(1), "right", "").second;
	ASSERT_EQ(first.size(), CLoginDeviceKeys::KEY_LENGTH);
	// The address he is at now, and its network, failed far beyond their limits on names no account has.
	for (int failure = 0; failure < 40; ++failure)
		logins.Start({"ghost", MD5HexDigest("guess"), NeighbourAddress(5, failure % 2), 0, ++machine, [](int, int32_t, int) {}});
	FinishEvery();
	const uint32_t slowed = NeighbourAddress(5, 0);
	EXPECT_EQ(logIn(slowed, "right", "").first, LOGIN_SLOWED) << "without a key";
	EXPECT_EQ(logIn(slowed, "right", std::string(CLoginDeviceKeys::KEY_LENGTH, 'a')).first, LOGIN_SLOWED) << "with a key never handed out";
	const auto withKey = logIn(slowed, "right", first);
	EXPECT_EQ(withKey.first, LOGIN_DONE) << "with his key";
	EXPECT_NE(withKey.second, first) << "a new key for the next login";
	// The answer was never read: the key shown with it stays good until the new one is shown.
	const auto again = logIn(slowed, "right", first);
	EXPECT_EQ(again.first, LOGIN_DONE) << "an answer never read costs no key";
	EXPECT_EQ(logIn(slowed, "right", withKey.second).first, LOGIN_SLOWED) << "a key whose answer was never read is replaced";
	const auto shownNew = logIn(slowed, "right", again.second);
	EXPECT_EQ(shownNew.first, LOGIN_DONE);
	EXPECT_EQ(logIn(slowed, "right", first).first, LOGIN_SLOWED) << "a key is replaced once the key after it is shown";
	// A wrong password with the key forgets it.
	EXPECT_EQ(logIn(slowed, "wrong", shownNew.second).first, LOGIN_WRONG_PASSWORD);
	EXPECT_EQ(logIn(slowed, "right", shownNew.second).first, LOGIN_SLOWED);
}

TEST_F(LobbyLoginTest, ANeighboursFailuresNeverSlowTheOwnerAtAnAddressHeLoggedInFrom)
{
	constexpr int NETWORK_LIMIT = CLoginQueue::DEFAULT_FAILURE_LIMIT * CLoginQueue::NETWORK_FAILURE_FACTOR;
	UseHandClock();
	AddAccount("anna", "right");
	CLoginQueue& logins = Application().GetLogins();
	const uint32_t home = NeighbourAddress(51, 200);
	ASSERT_EQ(OwnerLogsIn(home), LOGIN_DONE);
	Application().Logout(*Application().FindUser("anna"));
	int32_t machine = 100;
	for (int attempt = 0; attempt < 10; ++attempt)
	{
		// Other addresses of his network send names no account has, the network far beyond its limit.
		for (int neighbour = 0; neighbour < 2 * NETWORK_LIMIT; ++neighbour)
			logins.Start({"ghost", MD5HexDigest("guess"), NeighbourAddress(51, neighbour % 50), 0, ++machine, [](int, int32_t, int) {}});
		FinishEvery();
		EXPECT_EQ(OwnerLogsIn(home), LOGIN_DONE) << "attempt " << attempt;
		if (Application().FindUser("anna") != nullptr)
			Application().Logout(*Application().FindUser("anna"));
		Advance(std::chrono::seconds(1));
	}
	// A stranger of that network is slowed.
	EXPECT_EQ(OwnerLogsIn(NeighbourAddress(51, 201)), LOGIN_SLOWED);
}

TEST_F(LobbyLoginTest, AnAccountsLoginsAreCheckedOneAtATimeTheCleanestFirstAndDropWithTheirConnection)
{
	StartServer("velmar", "loginfailures = 1");
	UseHandClock();
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<std::string> answered;
	const auto start = [&](const std::string& name, const std::string& password, uint32_t host, int32_t machine) {
		logins.Start({name, MD5HexDigest(password), host, 0, machine, [&answered, machine](int result, int32_t, int) {
			answered.push_back(std::to_string(machine) + " " + std::to_string(result));
		}});
	};
	// An address that failed on anna once, long enough ago that it may try again.
	start("anna", "wrong", GuessAddress(0), 1);
	FinishEvery();
	Advance(std::chrono::seconds(10));
	answered.clear();

	// While one guess is checked, the guesses from new addresses wait, each alone from its network or
	// not; one from the address that failed on the account waits behind newer clean ones. Another
	// account is not held up by them.
	for (int i = 1; i <= 10; ++i)
		start("anna", "guess", GuessAddress(i), 100 + i);
	EXPECT_EQ(logins.GetWaitingCount(), 9u);
	EXPECT_TRUE(logins.HasLoginUnderWay(102)) << "a waiting login is under way";
	start("anna", "guess", GuessAddress(0), 200);
	start("anna", "guess", NeighbourAddress(20, 0), 120);
	EXPECT_EQ(logins.GetWaitingCount(), 11u);
	start("bert", "right", GuessAddress(300), 50);
	const auto started = std::chrono::steady_clock::now();
	const auto has = [&answered](const std::string& line) { return std::find(answered.begin(), answered.end(), line) != answered.end(); };
	while (!(has("50 1") && has("102 2")) && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
		logins.FinishReady();
	ASSERT_TRUE(has("50 1"));
	ASSERT_GE(answered.size(), 3u);
	std::erase(answered, "50 1");
	EXPECT_EQ(answered[0], "101 2");
	EXPECT_EQ(answered[1], "102 2") << "the cleanest, then the oldest";
	answered.clear();

	// Their connections are lost: they go unanswered.
	for (const int32_t machine : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 120, 200})
		logins.DropMachine(machine);
	FinishEvery();
	EXPECT_TRUE(answered.empty());
	EXPECT_FALSE(logins.HasLoginUnderWay(102));

	// A login whose connection is lost while it is checked is not answered either.
	start("bert", "right", GuessAddress(301), 60);
	logins.DropMachine(60);
	logins.FinishAll();
	EXPECT_TRUE(answered.empty());
	EXPECT_EQ(logins.GetPendingCount(), 0u);
}

TEST_F(LobbyLoginTest, TheOwnerLogsInWithinFiveSecondsWhileSixteenAddressesKeepGuessing)
{
	CTempDir logFolder;
	{
		const CLobbyLogFiles logs(logFolder.Str(), false);
		AddAccount("anna", "right");
		std::vector<CLobbyWireClient*> guessers;
		for (int i = 0; i < 16; ++i)
			guessers.push_back(&Connect());
		CObjectRef handler;
		handler.SetPair(LOGIN_HANDLER);
		const auto guess = [&handler](CLobbyWireClient& client) {
			client.TakeCommands();
			client.Send(CRequestLoginCommand("anna", "guess", handler));
		};
		for (CLobbyWireClient* guesser : guessers)
			guess(*guesser);
		// Each guesser guesses again as soon as it is answered.
		std::set<const CLobbyWireClient*> slowed;
		int checked = 0;
		int refused = 0;
		const auto keepGuessing = [&] {
			for (CLobbyWireClient* guesser : guessers)
			{
				const auto answers = CommandsOf<CLoginResponseCommand>(guesser->GetCommands());
				if (answers.empty())
					continue;
				const int result = answers.front()->GetResult();
				// Once the owner is in, a guess is answered that he is; a guess beyond those that may wait is
				// refused as crowded.
				EXPECT_TRUE(result == LOGIN_WRONG_PASSWORD || result == LOGIN_SLOWED || result == LOGIN_ALREADY_IN || result == LOGIN_CROWDED)
					<< result;
				if (result == LOGIN_SLOWED)
				{
					EXPECT_GT(answers.front()->GetRetrySeconds(), 0);
					slowed.insert(guesser);
					++refused;
				}
				checked += result == LOGIN_WRONG_PASSWORD ? 1 : 0;
				guess(*guesser);
			}
		};
		ASSERT_TRUE(StepUntil([&] {
			keepGuessing();
			return slowed.size() == guessers.size();
		})) << "every guesser is refused by the slow-down in the end";

		// The owner, from an address of his own, while they go on.
		CLobbyWireClient& owner = m_Clients.emplace_back(0x7F040001u);
		owner.Connect(m_Server->GetPort());
		ASSERT_TRUE(StepUntil([&] {
			keepGuessing();
			return owner.IsAdmitted();
		}));
		owner.Send(CRequestLoginCommand("anna", "right", handler));
		const auto sent = std::chrono::steady_clock::now();
		ASSERT_TRUE(StepUntil([&] {
			keepGuessing();
			return !CommandsOf<CLoginResponseCommand>(owner.GetCommands()).empty();
		}, 5.0)) << "answered within five seconds";
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
		EXPECT_EQ(CommandsOf<CLoginResponseCommand>(owner.GetCommands()).front()->GetResult(), LOGIN_DONE);
		std::cout << "Lockout attempt from 16 addresses: the owner logged in after " << seconds << " s; " << checked
				  << " guesses checked, " << refused << " refused by the slow-down" << std::endl;
		// The server stops while its log is open: the counts of the lines not written whole are written then.
		m_Clients.clear();
		m_Server.reset();
	}
	// The refusals are the account's lines: written whole, or counted for it with the addresses they came from.
	const std::string log = logFolder.ReadFile("metaserver.log");
	EXPECT_TRUE(log.find(" for account anna refused: too many failed logins, ") != std::string::npos
		|| log.find(" more failed or refused logins for user anna within a minute, from ") != std::string::npos)
		<< log;
	EXPECT_NE(log.find("User anna logged in."), std::string::npos) << log;
}

TEST_F(LobbyLoginTest, InvalidNamesFromTwoAddressesTakingTurnsAreSlowedAndTheirLogLinesBounded)
{
	// The two connections stay for the whole attack, which the time to log in counts by the hand clock too.
	constexpr int SECONDS = 300;
	StartServer("velmar", "logintimeout = 3600");
	UseHandClock();
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	CTempDir logFolder;
	std::map<int, int> results;
	{
		const CLobbyLogFiles logs(logFolder.Str(), false);
		CLobbyWireClient& first = Connect();
		CLobbyWireClient& second = Connect();
		// Each address a login a second of the hand clock, taking turns: a name with a colour code,
		// which no account has.
		for (int tick = 0; tick < SECONDS; ++tick)
		{
			for (CLobbyWireClient* client : {&first, &second})
			{
				++results[LogIn(*client, "an\xA7Yna", "x")];
				ASSERT_FALSE(client->IsDisconnected()) << "let go at the hand clock's second " << tick;
			}
			Advance(std::chrono::seconds(1));
		}
		// The last minute's counts are written once it is over.
		Advance(std::chrono::seconds(61));
		Settle();
	}
	EXPECT_EQ(results[LOGIN_UNKNOWN_USER] + results[LOGIN_SLOWED], 2 * SECONDS) << "every login answered";
	// Five pass; then a second after the latest failure, then two, and so on up to a minute.
	EXPECT_LE(results[LOGIN_UNKNOWN_USER], 2 * 15) << "the slow-down is asked before the name";

	const std::string log = logFolder.ReadFile("metaserver.log");
	std::size_t written = 0;
	std::size_t counted = 0;
	std::size_t lines = 0;
	for (const std::string& line : ExpandedLogLines(log))
	{
		++lines;
		unsigned long more = 0;
		if (line.find("Failed login from 127.1.0.") != std::string::npos || line.find("Login from 127.1.0.") != std::string::npos)
			++written;
		else if (const std::size_t at = line.find("]: "); at != std::string::npos
				 && std::sscanf(line.c_str() + at + 3, "%lu more failed or refused logins from 127.1.0.", &more) == 1)
			counted += more;
	}
	EXPECT_EQ(written + counted, 2u * SECONDS) << "each failure or refusal written or counted";
	// Per address and minute the first five lines and one count.
	const std::size_t minutes = SECONDS / 60 + 1;
	EXPECT_LE(lines, 2 * minutes * (CLoginQueueLog::LINES_PER_MINUTE + 1)) << log;
	std::cout << "Invalid names from two addresses taking turns: " << 2 * SECONDS << " logins in " << SECONDS << " s wrote " << lines
			  << " lines, " << log.size() << " bytes, to metaserver.log" << std::endl;
}

TEST_F(LobbyLoginTest, AConnectionThatDoesNotLogInInTimeIsLetGo)
{
	StartServer("velmar", "logintimeout = 1");
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	CLobbyWireClient& stays = Connect();
	ASSERT_EQ(LogIn(stays, "anna", "right"), LOGIN_DONE);
	CLobbyWireClient& leaves = Connect();
	ASSERT_EQ(LogIn(leaves, "bert", "right"), LOGIN_DONE);
	CLobbyWireClient& silent = Connect();
	leaves.Send(CLogoutCommand("bert", "right"));
	ASSERT_TRUE(StepUntil([&] { return silent.IsDisconnected(); })) << "let go a second after its admission";
	EXPECT_FALSE(stays.IsDisconnected()) << "admitted before it, but logged in";
	ASSERT_TRUE(StepUntil([&] { return leaves.IsDisconnected(); })) << "let go a second after its logout";
	Settle();
	EXPECT_FALSE(stays.IsDisconnected());
	EXPECT_NE(Application().FindUser("anna"), nullptr);
}

TEST_F(LobbyLoginTest, ConnectionsNotLoggedInHoldTheirShareAndANewcomerTakesThePlaceOfTheAddressWithMostOnceItIsLate)
{
	StartServer("velmar", "peers = 8 loginpeers = 2");
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	AddAccount("anna", "right");
	const auto connectFrom = [this](uint32_t address) -> CLobbyWireClient& { return ConnectFrom(address); };
	CLobbyWireClient& oldest = connectFrom(0x7F050001u);
	CLobbyWireClient& younger = connectFrom(0x7F050001u);
	ASSERT_TRUE(oldest.IsAdmitted() && younger.IsAdmitted());
	// The share is taken: within the few seconds after their admission, however many places the
	// address holds, a newcomer is refused.
	EXPECT_TRUE(connectFrom(0x7F060001u).IsRefused());
	// Past them, a newcomer takes the place of the oldest of the address that holds both.
	m_Now += CLoginPlaces::LOGIN_GRACE;
	CLobbyWireClient& newcomer = connectFrom(0x7F050002u);
	EXPECT_TRUE(newcomer.IsAdmitted());
	EXPECT_TRUE(StepUntil([&] { return oldest.IsDisconnected(); }));
	EXPECT_FALSE(younger.IsDisconnected());
	// A login frees a place of the share.
	ASSERT_EQ(LogIn(newcomer, "anna", "right"), LOGIN_DONE);
	EXPECT_TRUE(connectFrom(0x7F050003u).IsAdmitted());
}

TEST_F(LobbyLoginTest, ANetworkHoldsAtMostItsShareOfThePlacesNotLoggedIn)
{
	StartServer("velmar", "peers = 64 loginpeers = 40");
	const std::size_t share = 10;
	// Three addresses of one network, each as many connections as an address may hold.
	std::size_t admitted = 0;
	for (uint32_t address = 0; address < 3; ++address)
	{
		for (int connection = 0; connection < 8; ++connection)
			admitted += ConnectFrom(0x7F050001u + address).IsAdmitted() ? 1 : 0;
	}
	EXPECT_EQ(admitted, share);
	EXPECT_TRUE(ConnectFrom(0x7F060001u).IsAdmitted()) << "another network";
}

TEST_F(LobbyLoginTest, AClientWhoseLoginIsUnderWayIsNeverLetGoBeforeItsAnswerHoweverManyWaitForItsAccount)
{
	// A slow hash: the account's first comparison outlasts the test, and the other logins wait behind it.
	StartServer("velmar", "peers = 12 loginpeers = 10 hashcost = moderate");
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	CLobbyAccounts(Database(), m_Configuration->GetPasswordCost()).AddUser("anna", "normal", "right");
	CObjectRef handler;
	handler.SetPair(LOGIN_HANDLER);
	// Every place, each from a network of its own, sends a login for anna within the grace.
	std::vector<CLobbyWireClient*> clients;
	for (uint32_t i = 0; i < 10; ++i)
	{
		clients.push_back(&ConnectFrom(0x7F100001u + (i << 8)));
		ASSERT_TRUE(clients.back()->IsAdmitted());
		clients.back()->Send(CRequestLoginCommand("anna", "guess", handler));
	}
	Settle();
	// Past the grace a newcomer takes a place, never that of a client whose login is not answered.
	m_Now += CLoginPlaces::LOGIN_GRACE;
	EXPECT_TRUE(ConnectFrom(0x7F200001u).IsAdmitted());
	Settle();
	for (CLobbyWireClient* client : clients)
	{
		if (client->IsDisconnected())
			EXPECT_FALSE(CommandsOf<CLoginResponseCommand>(client->GetCommands()).empty()) << "let go before its answer";
	}
}

TEST_F(LobbyLoginTest, ANewcomerBeyondItsNetworksShareTakesThePlaceOfItsNetworksOldestClientPastTheGrace)
{
	StartServer("velmar", "peers = 64 loginpeers = 40");
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	// The network's share of 10 taken by two addresses, the oldest first; another network holds one.
	std::vector<CLobbyWireClient*> network;
	for (int connection = 0; connection < 10; ++connection)
		network.push_back(&ConnectFrom(0x7F050001u + static_cast<uint32_t>(connection % 2)));
	CLobbyWireClient& other = ConnectFrom(0x7F060001u);
	for (const CLobbyWireClient* client : network)
		ASSERT_TRUE(client->IsAdmitted());
	// Within the grace the network's newcomer is refused; past it, he takes the place of its oldest.
	EXPECT_TRUE(ConnectFrom(0x7F050009u).IsRefused());
	m_Now += CLoginPlaces::LOGIN_GRACE;
	EXPECT_TRUE(ConnectFrom(0x7F050009u).IsAdmitted()) << "the owner's network mate is not refused by its share";
	EXPECT_TRUE(StepUntil([&] { return network.front()->IsDisconnected(); }));
	Settle();
	EXPECT_FALSE(other.IsDisconnected());
	EXPECT_EQ(std::count_if(network.begin(), network.end(), [](const CLobbyWireClient* client) { return client->IsDisconnected(); }), 1);
}

TEST_F(LobbyLoginTest, ANewcomerTakesThePlaceOfTheOldestConnectionThatDidNotLogInWithinAFewSeconds)
{
	StartServer("velmar", "peers = 8 loginpeers = 4");
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	AddAccount("anna", "right");
	// One connection from each of four addresses, two of them of one network, none logging in.
	CLobbyWireClient& oldest = ConnectFrom(0x7F060001u);
	CLobbyWireClient& crowded = ConnectFrom(0x7F050001u);
	CLobbyWireClient& neighbour = ConnectFrom(0x7F050002u);
	CLobbyWireClient& last = ConnectFrom(0x7F070001u);
	for (const CLobbyWireClient* client : {&oldest, &crowded, &neighbour, &last})
		ASSERT_TRUE(client->IsAdmitted());
	// Within a few seconds of their admission they keep their places.
	EXPECT_TRUE(ConnectFrom(0x7F080001u).IsRefused());

	// Past them, a newcomer from anywhere takes the place of the oldest of the network that holds the
	// most such connections, then of the oldest.
	m_Now += CLoginPlaces::LOGIN_GRACE;
	const struct
	{
		uint32_t address;
		CLobbyWireClient* replaced;
	} newcomers[] = {{0x7F090001u, &crowded}, {0x7F0A0001u, &oldest}, {0x7F0B0001u, &neighbour}, {0x7F0C0001u, &last}};
	std::vector<CLobbyWireClient*> admitted;
	for (const auto& newcomer : newcomers)
	{
		CLobbyWireClient& client = ConnectFrom(newcomer.address);
		EXPECT_TRUE(client.IsAdmitted()) << std::hex << newcomer.address;
		EXPECT_TRUE(StepUntil([&] { return newcomer.replaced->IsDisconnected(); })) << std::hex << newcomer.address;
		admitted.push_back(&client);
	}
	// The newcomers are within their own few seconds: the next is refused, and each logs in in time.
	EXPECT_TRUE(ConnectFrom(0x7F0D0001u).IsRefused());
	for (CLobbyWireClient* client : admitted)
	{
		EXPECT_FALSE(client->IsDisconnected());
		EXPECT_EQ(LogIn(*client, "anna", "right"), client == admitted.front() ? LOGIN_DONE : LOGIN_ALREADY_IN);
	}
}

TEST_F(LobbyLoginTest, AConnectionWithALoginUnderWayKeepsItsPlaceAndTheNetworkThatHoldsTheMostPlacesGivesFirst)
{
	StartServer("velmar", "peers = 8 loginpeers = 4 logintimeout = 10");
	m_Server->GetHost().SetTimeSource([this] { return m_Now; });
	// The oldest connection's login waits on the server until the test says it was answered.
	bool waiting = true;
	CLobbyWireClient& underWay = ConnectFrom(0x7F070001u);
	m_Server->GetHost().SetLoginUnderWay([&](uint32_t machine) {
		return waiting && machine == static_cast<uint32_t>(underWay.GetMachine());
	});
	CLobbyWireClient& honest = ConnectFrom(0x7F060001u);
	CLobbyWireClient& busy = ConnectFrom(0x7F050001u);
	CLobbyWireClient& neighbour = ConnectFrom(0x7F050002u);
	for (const CLobbyWireClient* client : {&underWay, &honest, &busy, &neighbour})
		ASSERT_TRUE(client->IsAdmitted());
	// The places are full; however often the busy network asks, within the few seconds after their
	// admission every client keeps its place.
	for (int again = 0; again < 4; ++again)
		EXPECT_TRUE(ConnectFrom(0x7F050003u).IsRefused());
	m_Now += CLoginPlaces::LOGIN_GRACE;

	// All are late now: a newcomer takes the place of the oldest of the network that holds two, then of
	// the oldest of the rest; the connection whose login is under way keeps its place.
	const struct
	{
		uint32_t address;
		CLobbyWireClient* replaced;
	} newcomers[] = {{0x7F090001u, &busy}, {0x7F0A0001u, &honest}, {0x7F0B0001u, &neighbour}, {0x7F0C0001u, nullptr}};
	for (const auto& newcomer : newcomers)
	{
		CLobbyWireClient& client = ConnectFrom(newcomer.address);
		EXPECT_EQ(client.IsAdmitted(), newcomer.replaced != nullptr) << std::hex << newcomer.address;
		if (newcomer.replaced != nullptr)
		{
			EXPECT_TRUE(StepUntil([&] { return newcomer.replaced->IsDisconnected(); })) << std::hex << newcomer.address;
		}
		Settle();
		EXPECT_FALSE(underWay.IsDisconnected()) << std::hex << newcomer.address;
	}
	// Past the time to log in, it is let go only once its login was answered.
	m_Now += std::chrono::seconds(10);
	Settle();
	EXPECT_FALSE(underWay.IsDisconnected());
	waiting = false;
	EXPECT_TRUE(StepUntil([&] { return underWay.IsDisconnected(); }));
}

TEST_F(LobbyLoginTest, LoginsWaitInTheOwnersLaneOrTheStrangersLaneAndPastEitherBoundTheLastIsRefused)
{
	constexpr int STRANGERS = static_cast<int>(CLoginQueue::MAX_WAITING_STRANGERS);
	const struct
	{
		int guessers;
		bool knownAddress;
		// The guesses refused as crowded: one is checked, the rest wait in the strangers' lane.
		int crowded;
	} cases[] = {
		{16, true, 0},
		{STRANGERS + 16, true, 15},
		{16, false, 0},
		// The owner from a new network waits his turn among the strangers, however many wait.
		{STRANGERS, false, 0},
	};
	for (const auto& c : cases)
	{
		const std::string name = std::to_string(c.guessers) + (c.knownAddress ? " guesses, the owner at home" : " guesses, the owner from a new network");
		StartServer("velmar");
		UseHandClock();
		AddAccount("anna", "right");
		CLoginQueue& logins = Application().GetLogins();
		const uint32_t home = GuessAddress(900);
		if (c.knownAddress)
		{
			ASSERT_EQ(OwnerLogsIn(home), LOGIN_DONE);
			Application().Logout(*Application().FindUser("anna"));
		}
		int fresh = 0;
		for (int round = 0; round < 3; ++round)
		{
			// Every guess from an address, and a network, never seen before, all waiting when the owner comes.
			std::vector<std::string> answered;
			for (int i = 0; i < c.guessers; ++i, ++fresh)
			{
				logins.Start({"anna", MD5HexDigest("guess"), GuessAddress(fresh), 0, 100 + fresh,
					[&answered](int result, int32_t, int) { answered.push_back("guess " + std::to_string(result)); }});
			}
			EXPECT_LE(logins.GetWaitingCount(), CLoginQueue::MAX_WAITING_STRANGERS) << name;
			logins.Start({"anna", MD5HexDigest("right"), c.knownAddress ? home : GuessAddress(fresh++), 0, 9999,
				[&answered](int result, int32_t, int) { answered.push_back("owner " + std::to_string(result)); }});
			FinishEvery();
			const auto owner = std::find_if(answered.begin(), answered.end(), [](const std::string& line) { return line.starts_with("owner"); });
			ASSERT_NE(owner, answered.end()) << name;
			EXPECT_EQ(*owner, "owner " + std::to_string(LOGIN_DONE)) << name << ", round " << round;
			// The owner takes the check of the stranger whose comparison no worker has taken yet: that
			// stranger waits again, and is refused when his lane is full.
			const auto crowded = std::count(answered.begin(), answered.end(), "guess " + std::to_string(LOGIN_CROWDED));
			const auto before = std::count(answered.begin(), owner, "guess " + std::to_string(LOGIN_WRONG_PASSWORD));
			EXPECT_EQ(crowded, c.crowded + (c.knownAddress && c.crowded > 0 && before == 0 ? 1 : 0)) << name;
			if (c.knownAddress)
				EXPECT_LE(before, 1) << name << ": an address that logged in before goes first";
			if (Application().FindUser("anna") != nullptr)
				Application().Logout(*Application().FindUser("anna"));
			Advance(std::chrono::seconds(1));
		}
	}
}

TEST_F(LobbyLoginTest, PastTheStrangersBoundAnArrivalIsRefusedAtOnceAndCostsAFailureOnlyBesideAnotherLoginOfItsAddress)
{
	constexpr int STRANGERS = static_cast<int>(CLoginQueue::MAX_WAITING_STRANGERS);
	constexpr int BEYOND = 16;
	// Two failures slow an address: one login under way and one failure more.
	StartServer("velmar", "loginfailures = 2");
	UseHandClock();
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<int> crowded;
	const auto guess = [&](int i, uint32_t host) {
		logins.Start({"anna", MD5HexDigest("guess"), host, 0, 100 + i, [&crowded, i](int result, int32_t, int) {
			if (result == LOGIN_CROWDED)
				crowded.push_back(i);
		}});
	};
	// One checked, the lane full, then as many again beyond it from fresh networks: each beyond is refused
	// at once, and none of those that wait.
	for (int i = 0; i <= STRANGERS + BEYOND; ++i)
		guess(i, GuessAddress(i));
	std::vector<int> beyond;
	for (int i = STRANGERS + 1; i <= STRANGERS + BEYOND; ++i)
		beyond.push_back(i);
	ASSERT_EQ(crowded, beyond) << "refused at their arrival";
	// A second guess from an address with one waiting is refused too, and costs the address a failure.
	guess(STRANGERS + BEYOND + 1, GuessAddress(STRANGERS));
	EXPECT_EQ(crowded.back(), STRANGERS + BEYOND + 1);
	int result = -1;
	logins.Start({"bert", MD5HexDigest("right"), GuessAddress(STRANGERS), 0, 1, [&result](int answer, int32_t, int) { result = answer; }});
	EXPECT_EQ(result, LOGIN_SLOWED) << "beside another login of its address a refusal for crowding counts as a failure";
	// The last from a fresh network was alone at its address: its refusal cost nothing.
	FinishEvery();
	logins.Start({"bert", MD5HexDigest("right"), GuessAddress(STRANGERS + BEYOND), 0, 2, [&result](int answer, int32_t, int) { result = answer; }});
	FinishEvery();
	EXPECT_EQ(result, LOGIN_DONE);
}

TEST_F(LobbyLoginTest, ALoginUnderWayTooLongIsRefusedAsCrowdedWhetherItWaitsOrIsComparedAndAnotherAccountsAnswerWaitsForNoCheck)
{
	// The password hash at the cost a real server pays: a check takes a while.
	StartServer("velmar", "hashcost = interactive");
	UseHandClock();
	CLobbyAccounts(Database(), CLobbyPasswords::DefaultCost()).AddUser("anna", "normal", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<std::string> answered;
	const auto start = [&](const std::string& name, uint32_t host, int32_t machine) {
		logins.Start({name, MD5HexDigest("guess"), host, 0, machine, [&answered, name](int result, int32_t, int) {
			answered.push_back(name + " " + std::to_string(result));
		}});
	};
	// While anna's password is compared, her next login waits behind it.
	start("anna", GuessAddress(1), 1);
	start("anna", GuessAddress(2), 2);
	EXPECT_TRUE(logins.HasLoginUnderWay(1) && logins.HasLoginUnderWay(2)) << "a login checked or waiting keeps its connection's place";
	// A login decided by its row is answered at once, whatever is still checked.
	start("nobody", GuessAddress(3), 3);
	logins.FinishReady();
	EXPECT_EQ(answered, std::vector<std::string>{"nobody 3"});
	Advance(CLoginQueue::LONGEST_LOGIN_WAIT);
	FinishEvery();
	EXPECT_EQ(answered, (std::vector<std::string>{"nobody 3", "anna 8", "anna 8"})) << "refused once under way too long, compared or waiting";
	EXPECT_FALSE(logins.HasLoginUnderWay(1) || logins.HasLoginUnderWay(2));
}

TEST_F(LobbyLoginTest, TheOwnersComparisonGoesBeforeTheStrangersComparisonsOfOtherAccountsThatWaitForAWorker)
{
	// Each account's password at the cost a real server pays: the strangers' comparisons keep every
	// worker busy for a while.
	constexpr int ACCOUNTS = 24;
	StartServer("velmar", "hashcost = interactive");
	CLobbyAccounts accounts(Database(), CLobbyPasswords::DefaultCost());
	for (int account = 0; account <= ACCOUNTS; ++account)
		accounts.AddUser("user" + std::to_string(account), "normal", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<std::string> answered;
	const auto start = [&](int account, const std::string& password, uint32_t host, int32_t machine) {
		logins.Start({"user" + std::to_string(account), MD5HexDigest(password), host, 0, machine, [&answered, account](int result, int32_t, int) {
			answered.push_back("user" + std::to_string(account) + " " + std::to_string(result));
		}});
	};
	// The owner of user0 logged in from home before.
	start(0, "right", GuessAddress(0), 1);
	FinishEvery();
	ASSERT_EQ(answered, std::vector<std::string>{"user0 1"});
	Application().Logout(*Application().FindUser("user0"));
	const std::ptrdiff_t workers = CLoginQueue::DefaultWorkerCount();
	// A stranger guesses at each other account, and in the second round at the owner's last, then the
	// owner logs in. His comparison, and the stranger's he waits for, are the next the workers take:
	// only those under way, and those the other workers take meanwhile, may end before his.
	for (const bool ownersGuessedAt : {false, true})
	{
		answered.clear();
		int32_t machine = 100;
		for (int account = 1; account <= ACCOUNTS; ++account)
			start(account, "guess", GuessAddress(account), ++machine);
		if (ownersGuessedAt)
			start(0, "guess", GuessAddress(ACCOUNTS + 1), ++machine);
		start(0, "right", GuessAddress(0), 2);
		FinishEvery();
		const auto owner = std::find(answered.begin(), answered.end(), "user0 1");
		ASSERT_NE(owner, answered.end());
		Application().Logout(*Application().FindUser("user0"));
		EXPECT_LT(owner - answered.begin(), (ownersGuessedAt ? 3 : 2) * workers)
			<< "not answered after all " << ACCOUNTS << " strangers'" << (ownersGuessedAt ? ", with a stranger's login for his account" : "");
	}
}

TEST_F(LobbyLoginTest, AGuessWhoseConnectionIsLostWhileItIsCheckedCountsAsFailed)
{
	const struct
	{
		const char* when;
		bool whileChecked;
	} cases[] = {{"while checked", true}, {"while waiting", false}};
	for (const auto& c : cases)
	{
		StartServer("velmar", "loginfailures = 1");
		UseHandClock();
		AddAccount("anna", "right");
		AddAccount("bert", "right");
		CLoginQueue& logins = Application().GetLogins();
		int answers = 0;
		const auto answer = [&answers](int, int32_t, int) { ++answers; };
		// Another's guess is checked first, so that a guess may wait behind it.
		if (!c.whileChecked)
			logins.Start({"anna", MD5HexDigest("other"), GuessAddress(2), 0, 2, answer});
		logins.Start({"anna", MD5HexDigest("guess"), GuessAddress(1), 0, 1, answer});
		EXPECT_EQ(logins.GetWaitingCount(), c.whileChecked ? 0u : 1u) << c.when;
		logins.DropMachine(1);
		FinishEvery();
		EXPECT_EQ(answers, c.whileChecked ? 0 : 1) << c.when;
		// The next login of that address is slowed only when the lost guess was checked.
		int result = -1;
		logins.Start({"bert", MD5HexDigest("right"), GuessAddress(1), 0, 3, [&result](int answered, int32_t, int) { result = answered; }});
		FinishEvery();
		EXPECT_EQ(result, c.whileChecked ? LOGIN_SLOWED : LOGIN_DONE) << c.when;
	}
}

TEST_F(LobbyLoginTest, FailuresCountPerNetworkAsWellAsPerAddress)
{
	// The server's default limit of failures.
	constexpr int LIMIT = CLoginQueue::DEFAULT_FAILURE_LIMIT;
	constexpr int NETWORK_LIMIT = LIMIT * CLoginQueue::NETWORK_FAILURE_FACTOR;
	UseHandClock();
	AddAccount("anna", "right");
	AddAccount("bert", "right");
	AddAccount("cora", "right");
	CLoginQueue& logins = Application().GetLogins();
	std::vector<int> results;
	int32_t machine = 10;
	const auto begin = [&](const std::string& name, const std::string& password, uint32_t host) {
		logins.Start({name, MD5HexDigest(password), host, 0, ++machine, [&results](int result, int32_t, int) { results.push_back(result); }});
	};
	const auto start = [&](const std::string& name, const std::string& password, uint32_t host) {
		begin(name, password, host);
		FinishEvery();
	};
	// Addresses of one network each fail one time fewer than the limit, on names no account has, until the
	// network failed as often as its own limit: each address alone is let pass.
	for (int failures = 0; failures < NETWORK_LIMIT; ++failures)
		start("ghost", "guess", NeighbourAddress(5, failures / (LIMIT - 1)));
	EXPECT_EQ(results, std::vector<int>(NETWORK_LIMIT, LOGIN_UNKNOWN_USER));
	results.clear();
	// A further address of that network is slowed, for any account; another network is not.
	start("bert", "right", NeighbourAddress(5, 100));
	start("cora", "right", NeighbourAddress(6, 0));
	EXPECT_EQ(results, (std::vector<int>{LOGIN_SLOWED, LOGIN_DONE}));

	// The addresses of a network that failed on anna as often as the limit are slowed by her failures as
	// an address that failed on her is: one of their logins is checked at a time. Another network's are not.
	for (int neighbour = 0; neighbour < LIMIT; ++neighbour)
		start("anna", "guess", NeighbourAddress(7, neighbour));
	Advance(std::chrono::seconds(10));
	results.clear();
	begin("anna", "guess", NeighbourAddress(7, 100));
	begin("anna", "guess", NeighbourAddress(7, 101));
	begin("anna", "guess", NeighbourAddress(8, 0));
	FinishEvery();
	// A refusal is answered at once, before the logins compared.
	EXPECT_EQ(results, (std::vector<int>{LOGIN_SLOWED, LOGIN_WRONG_PASSWORD, LOGIN_WRONG_PASSWORD}));
}

TEST_F(LobbyLoginTest, TheOwnerLogsInWithinFiveSecondsWhileGuessersFromFreshAddressesKeepHisAccountBusy)
{
	// The password hash at the cost a real server pays, so that each guess holds the account as long.
	StartServer("velmar", "hashcost = interactive");
	CLobbyAccounts(Database(), CLobbyPasswords::DefaultCost()).AddUser("anna", "normal", "right");
	CObjectRef handler;
	handler.SetPair(LOGIN_HANDLER);
	// The owner logged in from home before.
	CLobbyWireClient& owner = ConnectFrom(0x7F040001u);
	ASSERT_EQ(LogIn(owner, "anna", "right"), LOGIN_DONE);
	owner.Send(CLogoutCommand("anna", "right"));
	ASSERT_TRUE(StepUntil([&] { return Application().FindUser("anna") == nullptr; }));
	uint32_t fresh = 0;
	const struct
	{
		int guessers;
		bool dropping;
	} attacks[] = {{16, false}, {32, false}, {16, true}, {32, true}};
	for (const auto& attack : attacks)
	{
		const std::string name = std::to_string(attack.guessers) + (attack.dropping ? " guessers dropping each guess" : " guessers");
		// A guesser: a connection from an address and network never seen before, that guesses once and
		// leaves when answered, or 100 ms after it guessed, and comes back from the next.
		struct SGuesser
		{
			std::unique_ptr<CLobbyWireClient> client;
			std::chrono::steady_clock::time_point sent{};
		};
		std::vector<SGuesser> guessers(static_cast<std::size_t>(attack.guessers));
		int guesses = 0;
		const auto keepGuessing = [&] {
			for (SGuesser& guesser : guessers)
			{
				if (guesser.client != nullptr)
				{
					guesser.client->Pump();
					const bool answered = !CommandsOf<CLoginResponseCommand>(guesser.client->GetCommands()).empty();
					const bool leaves = attack.dropping && guesser.sent != std::chrono::steady_clock::time_point{}
						&& std::chrono::steady_clock::now() - guesser.sent > std::chrono::milliseconds(100);
					if (answered || leaves || guesser.client->IsRefused() || guesser.client->IsDisconnected())
						guesser.client.reset();
				}
				if (guesser.client == nullptr)
				{
					++fresh;
					guesser.client = std::make_unique<CLobbyWireClient>(0x7F000001u + ((20 + fresh / 250) << 16) + (fresh % 250 << 8));
					guesser.client->Connect(m_Server->GetPort());
					guesser.sent = {};
				}
				if (guesser.client->IsAdmitted() && guesser.sent == std::chrono::steady_clock::time_point{})
				{
					guesser.client->Send(CRequestLoginCommand("anna", "guess" + std::to_string(++guesses), handler));
					guesser.sent = std::chrono::steady_clock::now();
				}
			}
		};
		// The account is kept busy: a guess is checked while others wait.
		ASSERT_TRUE(StepUntil([&] {
			keepGuessing();
			return Application().GetLogins().GetWaitingCount() >= 8;
		}, 20.0 * TEST_TIME_STRETCH)) << name;
		double longest = 0.0;
		for (int attempt = 0; attempt < 3; ++attempt)
		{
			owner.TakeCommands();
			owner.Send(CRequestLoginCommand("anna", "right", handler));
			const auto sent = std::chrono::steady_clock::now();
			ASSERT_TRUE(StepUntil([&] {
				keepGuessing();
				return !CommandsOf<CLoginResponseCommand>(owner.GetCommands()).empty();
			}, 5.0 * TEST_TIME_STRETCH)) << name << ": answered within five seconds, attempt " << attempt;
			longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
			EXPECT_EQ(CommandsOf<CLoginResponseCommand>(owner.GetCommands()).front()->GetResult(), LOGIN_DONE) << name << ", attempt " << attempt;
			owner.Send(CLogoutCommand("anna", "right"));
			ASSERT_TRUE(StepUntil([&] {
				keepGuessing();
				return Application().FindUser("anna") == nullptr;
			}));
		}
		std::cout << "Owner from a known address against " << name << " from fresh addresses: logged in at each of 3 attempts, the slowest after "
				  << longest << " s; " << guesses << " guesses sent" << std::endl;
	}
}
