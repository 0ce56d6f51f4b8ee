#include "LobbyServerFixture.h"
#include "PostgresTestServer.h"

#include "CapturedLog.h"
#include "TempDir.h"
#include "TestTimeStretch.h"
#include "chat/ChatLine.h"
#include "chat/ChatRateLimit.h"
#include "core/LogChannels.h"
#include "metaserver/AllUserListCommand.h"
#include "metaserver/AnnounceCommand.h"
#include "metaserver/AnnounceDoneCommand.h"
#include "metaserver/ChangeOwnerCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/ChatUsersChangeCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/GameLaunchedCommand.h"
#include "metaserver/GameListCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/JoinGameCommand.h"
#include "metaserver/LaunchCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/RemoveGameCommand.h"
#include "metaserver/RequestCommand.h"
#include "metaserver/RequestGameCommand.h"
#include "metaserver/RequestStartOwnCommand.h"
#include "metaserver/RequestUsersGamesCommand.h"
#include "metaserver/SendBudgets.h"
#include "metaserver/SendGameCommand.h"
#include "metaserver/StartOwnCommand.h"
#include "metaserver/StoredGameReader.h"
#include "metaserver/UpdateGameStatusCommand.h"
#include "network/BufferCompression.h"
#include "network/ControlMessage.h"
#include "network/GamePorts.h"
#include "network/DateTimeText.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <iostream>

namespace
{
	using CGamesRow = std::vector<std::string>;
	using CGamesRows = std::vector<CGamesRow>;

	enum ELobbyGamesBackEnd
	{
		GAMES_ON_SQLITE,
		GAMES_ON_POSTGRES,
		// A database that cannot be opened twice: its stored games are read on the main loop.
		GAMES_IN_MEMORY,
	};

	// A bzip2 stored text nearly as large as an answer may carry, as the server would store a saved game of a
	// large world: the account's budget sends it once, and again only some seven seconds later.
	constexpr std::size_t LARGE_STORED_TEXT = 7900000;
	// How long the tests wait at most for answers that carry such games, and for a command that carries one to
	// arrive; longer under a sanitizer.
	constexpr double LARGE_ANSWER_SECONDS = 60.0 * TEST_TIME_STRETCH;
	// The rounds of the server and its clients a chat line takes to come back to its sender while others' fetches
	// are answered.
	constexpr int CHAT_ROUNDS = 4;
	// A stored text of that size that looks packed, as a saved game that packs badly.
	std::string PackedLookingText(std::size_t size)
	{
		return "QlpoOQAA" + std::string(size - 8, 'A');
	}
	std::string LargeStoredText()
	{
		return PackedLookingText(LARGE_STORED_TEXT);
	}

	// Bytes that do not pack smaller.
	std::vector<uint8_t> UnpackableBytes(std::size_t size)
	{
		std::vector<uint8_t> bytes(size);
		uint32_t state = 7;
		for (uint8_t& byte : bytes)
		{
			state = state * 1664525u + 1013904223u;
			byte = static_cast<uint8_t>(state >> 24);
		}
		return bytes;
	}

	// The lobby database over another, as one at its limit of connections: no second connection can be had.
	class CDatabaseWithoutASecondConnection : public CMetaserverDatabase
	{
	public:
		explicit CDatabaseWithoutASecondConnection(std::unique_ptr<CMetaserverDatabase> inner)
			: CMetaserverDatabase(inner->GetGameName())
			, m_Inner(std::move(inner))
		{
		}
		std::unique_ptr<CMetaserverDatabase> OpenAnother() const override
		{
			throw CDatabaseException("test", __LINE__, "too many connections for the database");
		}

	protected:
		CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override
		{
			return m_Inner->Query(statement, parameters);
		}

	private:
		std::unique_ptr<CMetaserverDatabase> m_Inner;
	};

	// The lobby database over another, which fails to store created games while the test says so.
	class CDatabaseRefusingGames : public CMetaserverDatabase
	{
	public:
		CDatabaseRefusingGames(std::unique_ptr<CMetaserverDatabase> inner, const bool& refusing)
			: CMetaserverDatabase(inner->GetGameName())
			, m_Inner(std::move(inner))
			, m_Refusing(refusing)
		{
		}
		std::unique_ptr<CMetaserverDatabase> OpenAnother() const override { return m_Inner->OpenAnother(); }

	protected:
		CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override
		{
			if (m_Refusing && statement == STATEMENT_INSERT_CREATED_GAME)
				throw CDatabaseException("test", __LINE__, "the disc is full");
			return m_Inner->Query(statement, parameters);
		}

	private:
		std::unique_ptr<CMetaserverDatabase> m_Inner;
		const bool& m_Refusing;
	};

	// The ids of the games the reading thread asked for, in order; it waits at the first until the test opens the gate.
	struct SReadGate
	{
		std::mutex mutex;
		std::condition_variable opened;
		bool open = false;
		std::vector<int32_t> read;
	};

	// The lobby database over another, whose second connection reads through the gate.
	class CGatedDatabase : public CMetaserverDatabase
	{
	public:
		CGatedDatabase(std::unique_ptr<CMetaserverDatabase> inner, std::shared_ptr<SReadGate> gate)
			: CMetaserverDatabase(inner->GetGameName())
			, m_Inner(std::move(inner))
			, m_Gate(std::move(gate))
		{
		}
		std::unique_ptr<CMetaserverDatabase> OpenAnother() const override
		{
			auto reader = std::make_unique<CGatedDatabase>(m_Inner->OpenAnother(), m_Gate);
			reader->m_Reads = true;
			return reader;
		}

	protected:
		CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override
		{
			if (m_Reads && statement == STATEMENT_CREATED_GAME_BY_ID)
			{
				std::unique_lock<std::mutex> lock(m_Gate->mutex);
				m_Gate->read.push_back(static_cast<int32_t>(parameters.front().GetInteger()));
				m_Gate->opened.wait(lock, [this] { return m_Gate->open; });
			}
			return m_Inner->Query(statement, parameters);
		}

	private:
		std::unique_ptr<CMetaserverDatabase> m_Inner;
		std::shared_ptr<SReadGate> m_Gate;
		bool m_Reads = false;
	};

	// The texts of the chat lines among the commands.
	std::vector<std::string> ChatTexts(const std::vector<std::unique_ptr<CCommand>>& commands)
	{
		std::vector<std::string> texts;
		for (const CDistributeChatCommand* chat : CommandsOf<CDistributeChatCommand>(commands))
			texts.push_back(chat->GetLine()->GetText());
		return texts;
	}

	// The games of the lobby on each database the server runs on: SQLite in a file, read by the server
	// over two connections as it reads its own, PostgreSQL, and SQLite in memory, which tests use.
	class LobbyGamesTest : public CLobbyServerTest, public testing::WithParamInterface<ELobbyGamesBackEnd>
	{
	protected:
		void SetUp() override { StartServer("velmar", "channellist = { channel = { name = \"GENERAL\" } }"); }
		std::unique_ptr<CMetaserverDatabase> OpenDatabase(const std::string& game) override
		{
			if (m_WithoutASecondConnection)
			{
				m_WithoutASecondConnection = false;
				return std::make_unique<CDatabaseWithoutASecondConnection>(OpenDatabase(game));
			}
			if (m_WithRefusingGames)
			{
				m_WithRefusingGames = false;
				return std::make_unique<CDatabaseRefusingGames>(OpenDatabase(game), m_GamesRefused);
			}
			if (m_ReadGate != nullptr)
			{
				std::shared_ptr<SReadGate> gate = std::move(m_ReadGate);
				return std::make_unique<CGatedDatabase>(OpenDatabase(game), std::move(gate));
			}
			if (GetParam() == GAMES_ON_POSTGRES)
				return std::make_unique<CPostgresDatabase>(CPostgresTestServer::Get().FreshDatabase(), game);
			if (GetParam() == GAMES_IN_MEMORY)
				return CLobbyServerTest::OpenDatabase(game);
			return std::make_unique<CSqliteDatabase>(m_Folder.Str() + "/lobby" + std::to_string(++m_Databases) + ".db", game);
		}

		CMetaserverApplication& Application() { return m_Server->GetApplication(); }

		// The player's command, once the server has run it and answered any fetch it made; what he was sent for it.
		std::vector<std::unique_ptr<CCommand>> Run(CLobbyWireClient& client, const CCommand& command)
		{
			client.TakeCommands();
			// A command that carries a saved game arrives in many pieces, the more rounds the slower the machine:
			// the server has run it once it has taken in one command more.
			const std::size_t received = m_Server->GetReceivedCount();
			client.Send(command);
			EXPECT_TRUE(StepUntil([&] { return m_Server->GetReceivedCount() > received; }, LARGE_ANSWER_SECONDS));
			Settle();
			EXPECT_TRUE(StepUntil([this] { return Application().GetStoredGameReader().GetPendingCount() == 0; }));
			Settle();
			return client.TakeCommands();
		}
		// A fetch of the stored game of the id, once answered; what the sender was sent for it.
		std::vector<std::unique_ptr<CCommand>> Fetch(CLobbyWireClient& client, const std::string& sender, int32_t game)
		{
			CLobbyGame asked;
			asked.SetIdentity(game);
			client.TakeCommands();
			client.Send(CRequestGameCommand(asked, sender, "pw-" + sender));
			// A large game takes a while to arrive on a slow machine.
			EXPECT_TRUE(StepUntil([&client] { return client.GetCommandCount() > 0; }, LARGE_ANSWER_SECONDS));
			Settle();
			return client.TakeCommands();
		}
		// From here on the budgets of stored games refill only as the test moves their clock on, however slow the
		// machine.
		void HoldBudgetClock()
		{
			const auto start = std::chrono::steady_clock::now();
			Application().GetStoredGameReader().SetBudgetClock([this, start] {
				return start + std::chrono::seconds(m_BudgetSeconds.load()) + std::chrono::milliseconds(m_BudgetMilliseconds.load());
			});
		}
		// A user logged in with a launched game of his whose stored text is that.
		struct SFetcher
		{
			std::string name;
			CLobbyWireClient* client;
			int32_t game;
		};
		SFetcher Fetcher(const std::string& name, const std::string& text)
		{
			CLobbyWireClient& client = Player(name);
			const int32_t game = Announce(client, name, "Large");
			EXPECT_TRUE(Launch(client, name, game));
			StoreText(game, text);
			return {name, &client, game};
		}
		// The user asks for his stored game.
		static void Ask(const SFetcher& fetcher)
		{
			CLobbyGame asked;
			asked.SetIdentity(fetcher.game);
			fetcher.client->Send(CRequestGameCommand(asked, fetcher.name, "pw-" + fetcher.name));
			fetcher.client->Flush();
		}
		// So many accounts each fetch a large game of theirs, taking that much of what the server may send at once.
		void TakeTheServersBudget(int takers)
		{
			for (int i = 0; i < takers; ++i)
			{
				const SFetcher taker = Fetcher("taker" + std::to_string(i), LargeStoredText());
				const auto sent = Fetch(*taker.client, taker.name, taker.game);
				EXPECT_EQ(CommandsOf<CSendGameCommand>(sent).size(), 1u) << taker.name;
			}
		}
		// Whether the reader has that many fetches waiting and may read none of them before the budgets refill.
		bool WaitsForTheBudgets(std::size_t fetches) { return Application().GetStoredGameReader().GetWaitingCount() == fetches; }
		// Anna asks for the stored game of the id that many times; bert's chat line sent right after: the seconds
		// until it comes back to him, and the rounds of the server until then.
		struct SChatTrip
		{
			double seconds = 0.0;
			int rounds = 0;
		};
		SChatTrip ChatTripDuringFetches(CLobbyWireClient& anna, CLobbyWireClient& bert, uint32_t bertId, int32_t game, std::size_t fetches)
		{
			CLobbyGame asked;
			asked.SetIdentity(game);
			anna.TakeCommands();
			bert.TakeCommands();
			for (std::size_t i = 0; i < fetches; ++i)
				anna.Send(CRequestGameCommand(asked, "anna", "pw-anna"));
			anna.Flush();
			bert.Send(CLobbyMessageCommand("still there?", bertId, "bert", "pw-bert"));
			bert.Flush();
			const auto sent = std::chrono::steady_clock::now();
			SChatTrip trip;
			EXPECT_TRUE(StepUntil([&bert, &trip] {
				++trip.rounds;
				return !CommandsOf<CDistributeChatCommand>(bert.GetCommands()).empty();
			}));
			trip.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
			return trip;
		}
		// Stores the text under the game's id, as a launch stores a saved game.
		void StoreText(int32_t game, const std::string& text)
		{
			Database().Query(STATEMENT_STORE_GAME, {game, text});
			Database().Query(STATEMENT_STORE_GAME_SIZE, {static_cast<int64_t>(text.size()), game});
		}

		// Anna and bert logged in, each with a launched game of a small saved game.
		struct STwoGames
		{
			CLobbyWireClient* anna;
			CLobbyWireClient* bert;
			int32_t annas;
			int32_t berts;
		};
		STwoGames TwoLaunchedGames()
		{
			STwoGames games{&Player("anna"), &Player("bert"), 0, 0};
			const CByteBuffer saved("a saved game", 12);
			games.annas = Announce(*games.anna, "anna", "Hers");
			EXPECT_TRUE(Launch(*games.anna, "anna", games.annas, &saved));
			games.berts = Announce(*games.bert, "bert", "His");
			EXPECT_TRUE(Launch(*games.bert, "bert", games.berts, &saved));
			return games;
		}
		// Announces a game as its creator; the id it is listed under (0 when it is not listed).
		int32_t Announce(CLobbyWireClient& client, const std::string& creator, const std::string& name, bool ladder = true)
		{
			const CLobbyGame game(LOBBY_GAME_TOURNAMENT, 0, 0, name, creator, ladder, "", CDateTimeFields{});
			Run(client, CAnnounceCommand(game, true, creator, "pw-" + creator));
			const CLobbyGame* listed = Application().FindGame(creator);
			return listed != nullptr ? listed->GetIdentity() : 0;
		}
		void JoinGame(CLobbyWireClient& client, const std::string& player, const std::string& creator, bool join = true)
		{
			Run(client, CJoinGameCommand(creator, "", join, player, "pw-" + player));
		}
		// Launches the game with the saved game when there is one; whether the launch was confirmed.
		bool Launch(CLobbyWireClient& client, const std::string& host, int32_t game, const CByteBuffer* savedGame = nullptr)
		{
			const auto answer = Run(client, CLaunchCommand(game, savedGame, host, "pw-" + host));
			return CommandsOf<CGameLaunchedCommand>(answer).size() == 1;
		}
		// A ladder game of the players, each logged in, announced by the first, joined by the others and
		// launched: its id, and each player's client and user id.
		struct SLaunchedGame
		{
			int32_t id = 0;
			std::vector<CLobbyWireClient*> clients;
			std::vector<uint32_t> users;
		};
		SLaunchedGame LaunchLadderGame(const std::vector<std::string>& players)
		{
			SLaunchedGame game;
			for (const std::string& player : players)
			{
				game.users.push_back(0);
				game.clients.push_back(&Player(player, &game.users.back()));
			}
			game.id = Announce(*game.clients[0], players[0], "Conquest");
			for (std::size_t i = 1; i < players.size(); ++i)
				JoinGame(*game.clients[i], players[i], players[0]);
			EXPECT_TRUE(Launch(*game.clients[0], players[0], game.id));
			return game;
		}
		void SetStatus(CLobbyWireClient& client, const std::string& sender, uint8_t status, int32_t game, const std::string& winner = "",
			const std::vector<std::string>& drawers = {})
		{
			Run(client, CUpdateGameStatusCommand(status, game, winner, drawers, sender, "pw-" + sender));
		}

		// An updategame as a client writes it: the saved game packed, in pieces a token holds, then the game's id.
		std::unique_ptr<CCommand> UpdateGame(const std::string& sender, int32_t game, const std::string& savedGame)
		{
			CByteBuffer packed;
			EXPECT_TRUE(CompressBuffer(CByteBuffer(savedGame.data(), savedGame.size()), packed));
			const std::string text = packed.ToBase64();
			std::string pieces;
			for (std::size_t start = 0; start < text.size(); start += 4096)
				pieces += text.substr(start, 4096) + " ";
			return ReadCommandFrom("updategame = { verifieduser = \"" + sender + "\" verifiedpass = \"" + MD5HexDigest("pw-" + sender)
					+ "\" game = { " + pieces + "} identity = " + std::to_string(game) + " }",
				false, "test");
		}
		// The saved game stored under the game's id, unpacked; empty when there is none or it does not unpack.
		CByteBuffer StoredSavedGame(int32_t game)
		{
			CByteBuffer packed;
			CByteBuffer unpacked;
			if (packed.AppendBase64(Database().Query(STATEMENT_STORED_GAME_BY_ID, {game}).GetCell(0, 1)))
				DecompressBuffer(packed, unpacked);
			return unpacked;
		}

		// "rank name score" of each row of the ladder the player is sent.
		std::vector<std::string> RankedLadder(CLobbyWireClient& client, const std::string& player)
		{
			const auto answer = Run(client, CRequestCommand(REQUEST_LADDER, player, "pw-" + player));
			std::vector<std::string> ranked;
			for (const CAllUserListCommand* list : CommandsOf<CAllUserListCommand>(answer))
			{
				for (const CLobbyUserInfo* row : list->GetUsers())
				{
					const CLobbyUserInfo::SLadder& ladder = row->GetLadder();
					ranked.push_back(std::to_string(ladder.rank) + " " + row->GetName() + " " + std::to_string(ladder.score));
				}
			}
			return ranked;
		}

		// A game of the creator announced, launched with a small saved game and reported saved: its id, 0 when
		// it was not announced.
		int32_t SavedGame(CLobbyWireClient& client, const std::string& creator, const std::string& name)
		{
			const auto answer = AnnounceAnswer(client, creator, name);
			const auto done = CommandsOf<CAnnounceDoneCommand>(answer);
			if (done.size() != 1)
				return 0;
			const int32_t game = done.front()->GetGame().GetIdentity();
			const CByteBuffer saved("a saved game", 12);
			EXPECT_TRUE(Launch(client, creator, game, &saved)) << name;
			SetStatus(client, creator, LOBBY_GAME_SAVED, game);
			return game;
		}
		// The names of the creator's games, oldest first.
		std::vector<std::string> GameNamesOf(const std::string& creator)
		{
			std::vector<std::string> names;
			for (const CGamesRow& row : Rows(STATEMENT_CREATED_GAMES_OF, {creator}))
				names.push_back(row[1]);
			return names;
		}
		// What the sender was sent for announcing a game of that name.
		std::vector<std::unique_ptr<CCommand>> AnnounceAnswer(CLobbyWireClient& client, const std::string& creator, const std::string& name)
		{
			const CLobbyGame game(LOBBY_GAME_NORMAL, 0, 0, name, creator, false, "", CDateTimeFields{});
			return Run(client, CAnnounceCommand(game, true, creator, "pw-" + creator));
		}

		CGamesRows Rows(EMetaserverStatement statement, const std::vector<CQueryParameter>& values)
		{
			return Database().Query(statement, values).GetRows();
		}
		CGamesRow CreatedGame(int32_t game) { return Database().Query(STATEMENT_CREATED_GAME_BY_ID, {game}).GetFirstRow(); }
		// The status of a created game; empty when there is none.
		std::string StatusOf(int32_t game) { return Database().Query(STATEMENT_CREATED_GAME_BY_ID, {game}).GetCell(0, 3); }
		// "user", started, finnished, won, lost, draw, score; empty without a row.
		CGamesRow LadderRow(uint32_t user) { return Database().Query(STATEMENT_LADDER_ROW, {static_cast<int32_t>(user)}).GetFirstRow(); }
		CGamesRow Ladder(uint32_t user, int started, int finished, int won, int lost, int draw, int score)
		{
			const auto text = [](int value) { return std::to_string(value); };
			return {text(static_cast<int>(user)), text(started), text(finished), text(won), text(lost), text(draw), text(score)};
		}

		CTempDir m_Folder;
		int m_Databases = 0;
		// The next database opened refuses a second connection.
		bool m_WithoutASecondConnection = false;
		// The next database opened fails to store created games while m_GamesRefused is set.
		bool m_WithRefusingGames = false;
		bool m_GamesRefused = false;
		// The next database opened reads stored games through this gate.
		std::shared_ptr<SReadGate> m_ReadGate;
		std::atomic<int64_t> m_BudgetSeconds{0};
		std::atomic<int64_t> m_BudgetMilliseconds{0};
	};

	std::string LobbyGamesBackEndName(const testing::TestParamInfo<ELobbyGamesBackEnd>& info)
	{
		const char* const names[] = {"SQLite", "PostgreSQL", "SQLiteInMemory"};
		return names[info.param];
	}

	// "name:creator:identity:status:password" of each game of a list.
	std::vector<std::string> ListedGames(const std::vector<CLobbyGame*>& games)
	{
		std::vector<std::string> listed;
		for (const CLobbyGame* game : games)
		{
			listed.push_back(game->GetName() + ":" + game->GetCreator() + ":" + std::to_string(game->GetIdentity()) + ":"
				+ std::to_string(game->GetStatus()) + ":" + game->GetPassword());
		}
		return listed;
	}

	// The stored games sent among the commands.
	std::size_t GamesSent(const std::vector<std::unique_ptr<CCommand>>& commands)
	{
		return CommandsOf<CSendGameCommand>(commands).size();
	}

	// Whether a line of the log begins with the text.
	bool HasLoggedLine(const std::vector<std::string>& lines, const std::string& text)
	{
		return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) { return line.rfind(text, 0) == 0; });
	}

	bool IsMinuteOf(const CDateTimeFields& time, const CDateTimeFields& before, const CDateTimeFields& after)
	{
		const std::string text = FormatLobbyDateTime(time);
		return text == FormatLobbyDateTime(before) || text == FormatLobbyDateTime(after);
	}
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LobbyGamesTest, testing::Values(GAMES_ON_SQLITE, GAMES_ON_POSTGRES, GAMES_IN_MEMORY), LobbyGamesBackEndName);

TEST_P(LobbyGamesTest, AnnounceListsTheGameUnderItsSenderAndRegistersItWhenAsked)
{
	const struct
	{
		const char* sender;
		bool registered;
		int32_t type;
		const char* creator;
		const char* password;
		const char* storedType;
	} cases[] = {
		{"anna", true, LOBBY_GAME_TOURNAMENT, "anna", "secret", "VELMAR_TOURNY"},
		{"bert", true, 2, "mallory", "", "VELMAR_NORMAL"},
		{"cora", false, LOBBY_GAME_NORMAL, "cora", "secret", nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.sender);
		uint32_t id = 0;
		CLobbyWireClient& client = Player(c.sender, &id);
		Run(client, CJoinChannelCommand("GENERAL", id, "", c.sender, std::string("pw-") + c.sender, CObjectRef()));
		CLobbyGame offered(c.type, 0x01020304, 99, std::string("Game of ") + c.sender, c.creator, true, c.password,
			CDateTimeFields{2013, 2, 5, 9, 7});
		offered.SetIdentity(77);
		const CDateTimeFields before = CurrentUtcDateTime();
		const auto answer = Run(client, CAnnounceCommand(offered, c.registered, c.sender, std::string("pw-") + c.sender));
		const CDateTimeFields after = CurrentUtcDateTime();

		const CLobbyGame* listed = Application().FindGame(c.sender);
		ASSERT_NE(listed, nullptr) << "listed under its sender, whatever creator it names";
		EXPECT_EQ(Application().FindGame(c.creator), c.creator == std::string(c.sender) ? listed : nullptr);
		EXPECT_EQ(listed->GetCreator(), c.sender);
		EXPECT_EQ(listed->GetUsers(), (std::vector<std::string>{c.sender})) << "the creator heads the players";
		EXPECT_EQ(Application().FindUser(c.sender)->GetChannel(), nullptr) << "he left his channel";
		EXPECT_TRUE(Application().FindChannel("GENERAL")->GetMembers().empty());
		EXPECT_EQ(listed->GetAddress(), Application().FindUser(c.sender)->GetHost()) << "the sender's address";
		EXPECT_EQ(listed->GetPort(), GetSetupSessionPort());
		EXPECT_EQ(listed->GetPassword(), *c.password ? LOBBY_GAME_PASSWORD_MARK : "") << "only whether it has one";

		const auto done = CommandsOf<CAnnounceDoneCommand>(answer);
		if (!c.registered)
		{
			EXPECT_TRUE(done.empty());
			EXPECT_EQ(listed->GetIdentity(), 77) << "listed with the id it was sent with";
			EXPECT_EQ(listed->GetDateTimeText(), "2013-02-05 09:07");
			EXPECT_TRUE(Rows(STATEMENT_CREATED_GAMES_OF, {std::string(c.sender)}).empty()) << "no row";
			continue;
		}
		ASSERT_EQ(done.size(), 1u);
		const CLobbyGame& confirmed = done.front()->GetGame();
		EXPECT_NE(confirmed.GetIdentity(), 77);
		EXPECT_EQ(confirmed.GetIdentity(), listed->GetIdentity());
		EXPECT_EQ(confirmed.GetAddress(), listed->GetAddress());
		EXPECT_NE(confirmed.GetAddress(), 0u);
		EXPECT_EQ(confirmed.GetPort(), GetSetupSessionPort());
		EXPECT_TRUE(IsMinuteOf(confirmed.GetDateTime(), before, after)) << confirmed.GetDateTimeText() << ": the server's UTC time";
		EXPECT_EQ(confirmed.GetPassword(), listed->GetPassword());
		EXPECT_EQ(CreatedGame(listed->GetIdentity()),
			(CGamesRow{std::to_string(listed->GetIdentity()), listed->GetName(), c.sender, "created", "1", listed->GetPassword(),
				confirmed.GetDateTimeText(), c.storedType}));
	}

	CLobbyWireClient& anna = m_Clients.front();
	const int32_t second = Announce(anna, "anna", "Second");
	EXPECT_EQ(ListedGames(Application().AllGames()),
		(std::vector<std::string>{"Game of bert:bert:" + std::to_string(Application().FindGame("bert")->GetIdentity()) + ":0:",
			"Game of cora:cora:77:0:*", "Second:anna:" + std::to_string(second) + ":0:"}))
		<< "a second announce replaces the first";
	const auto list = Run(anna, CRequestCommand(REQUEST_ANNOUNCED_GAMES, "anna", "pw-anna"));
	ASSERT_EQ(CommandsOf<CGameListCommand>(list).size(), 1u);
	for (const CLobbyGame* game : CommandsOf<CGameListCommand>(list).front()->GetGames())
		EXPECT_NE(game->GetPassword(), "secret") << "no list carries a password";
}

TEST_P(LobbyGamesTest, PlayersJoinAndLeaveAndOnlyTheCreatorRemovesHisGame)
{
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	const int32_t game = Announce(anna, "anna", "Conquest");
	const CLobbyGame& listed = *Application().FindGame("anna");

	JoinGame(bert, "bert", "anna");
	EXPECT_EQ(listed.GetUsers(), (std::vector<std::string>{"anna", "bert"}));
	JoinGame(bert, "bert", "Conquest");
	EXPECT_EQ(listed.GetUsers(), (std::vector<std::string>{"anna", "bert"})) << "a game is named by its creator";
	JoinGame(anna, "anna", "anna", false);
	EXPECT_TRUE(listed.HasCreatorLeft()) << "the creator leaving marks the game";
	EXPECT_EQ(listed.GetUsers(), (std::vector<std::string>{"bert"}));
	EXPECT_EQ(Application().FindGame("anna"), &listed) << "it stays listed";

	Run(bert, CRemoveGameCommand("anna", "bert", "pw-bert"));
	EXPECT_EQ(Application().FindGame("anna"), &listed) << "a player may not remove the creator's game";
	EXPECT_EQ(CreatedGame(game).size(), 8u);
	Run(anna, CRemoveGameCommand("anna", "anna", "pw-anna"));
	EXPECT_EQ(Application().FindGame("anna"), nullptr);
	EXPECT_TRUE(CreatedGame(game).empty()) << "the unstarted game's row goes with it";
}

TEST_P(LobbyGamesTest, LaunchStoresTheSavedGameThePlayersAndTheirLadderRows)
{
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	const int32_t game = Announce(anna, "anna", "Conquest");
	JoinGame(bert, "bert", "anna");

	const CByteBuffer first("the first saved game", 20);
	EXPECT_FALSE(Launch(bert, "bert", game, &first)) << "only the creator launches his game";
	EXPECT_EQ(CreatedGame(game)[3], "created");
	EXPECT_TRUE(Rows(STATEMENT_STORED_GAME_BY_ID, {game}).empty());

	ASSERT_TRUE(Launch(anna, "anna", game, &first));
	EXPECT_EQ(StoredSavedGame(game), first);
	EXPECT_EQ(CreatedGame(game)[3], "RUNNING_LOBBY");
	EXPECT_NE(Application().FindGame("anna"), nullptr) << "the launched game stays listed";
	EXPECT_EQ(Rows(STATEMENT_GAME_PLAYERS, {game}).size(), 2u);
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 1, 0, 0, 0, 0, 1000));
	EXPECT_EQ(LadderRow(bertId), Ladder(bertId, 1, 0, 0, 0, 0, 1000));

	const CByteBuffer second("the second saved game", 21);
	ASSERT_TRUE(Launch(anna, "anna", game, &second)) << "a second launch";
	ASSERT_EQ(Rows(STATEMENT_STORED_GAME_BY_ID, {game}).size(), 1u);
	EXPECT_EQ(StoredSavedGame(game), second) << "the stored game is replaced";
	const std::string packedSecond = Rows(STATEMENT_STORED_GAME_BY_ID, {game})[0][1];
	EXPECT_EQ(Rows(STATEMENT_GAME_PLAYERS, {game}).size(), 2u);
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 2, 0, 0, 0, 0, 1000)) << "started again";
	EXPECT_EQ(LadderRow(bertId), Ladder(bertId, 2, 0, 0, 0, 0, 1000));

	ASSERT_TRUE(Launch(anna, "anna", game)) << "without a saved game, as the game-setup screen launches";
	EXPECT_EQ(Rows(STATEMENT_STORED_GAME_BY_ID, {game}), (CGamesRows{{std::to_string(game), packedSecond}})) << "the stored game stays";

	// A running game's host stores its saved game again; nobody else does.
	for (const char* sender : {"bert", "anna"})
		Run(anna, *UpdateGame(sender, game, "the third saved game"));
	EXPECT_EQ(StoredSavedGame(game), CByteBuffer("the third saved game", 20));
	Run(bert, *UpdateGame("bert", game, "bert's saved game"));
	EXPECT_EQ(StoredSavedGame(game), CByteBuffer("the third saved game", 20)) << "only the game's creator updates it";
}

// A large world's saved game does not pack into a game's largest command: it goes to the lobby and
// back whole all the same.
TEST_P(LobbyGamesTest, LargeSavedGameIsLaunchedAndFetchedWhole)
{
	CLobbyWireClient& anna = Player("anna");
	const int32_t game = Announce(anna, "anna", "Conquest");
	const CByteBuffer saved(UnpackableBytes(3 * CControlMessage::MAX_COMMAND_SIZE));
	ASSERT_TRUE(Launch(anna, "anna", game, &saved));
	EXPECT_EQ(StoredSavedGame(game), saved);

	CLobbyGame asked;
	asked.SetIdentity(game);
	const auto answer = Run(anna, CRequestStartOwnCommand(asked, "anna", "pw-anna"));
	const auto own = CommandsOf<CStartOwnCommand>(answer);
	ASSERT_EQ(own.size(), 1u);
	ASSERT_NE(own.front()->GetGame().GetGame(), nullptr);
	CByteBuffer unpacked;
	ASSERT_TRUE(DecompressBuffer(*own.front()->GetGame().GetGame(), unpacked));
	EXPECT_EQ(unpacked, saved);
}

TEST_P(LobbyGamesTest, NonLadderGameTouchesNoLadderRowAndLogoutKeepsALaunchedGame)
{
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	CLobbyWireClient& cora = Player("cora");
	const int32_t launched = Announce(anna, "anna", "Friendly", false);
	JoinGame(bert, "bert", "anna");
	const CByteBuffer saved("a saved game", 12);
	ASSERT_TRUE(Launch(anna, "anna", launched, &saved));
	EXPECT_TRUE(LadderRow(annaId).empty());
	EXPECT_TRUE(LadderRow(bertId).empty());
	EXPECT_EQ(Rows(STATEMENT_GAME_PLAYERS, {launched}).size(), 2u);
	const int32_t unlaunched = Announce(cora, "cora", "Never started");

	Run(anna, CLogoutCommand("anna", "pw-anna"));
	Run(cora, CLogoutCommand("cora", "pw-cora"));
	ASSERT_EQ(Application().FindUser("anna"), nullptr);
	EXPECT_EQ(CreatedGame(launched)[3], "RUNNING") << "the launched game is kept";
	EXPECT_EQ(Rows(STATEMENT_STORED_GAME_BY_ID, {launched}).size(), 1u) << "with its saved game";
	EXPECT_TRUE(CreatedGame(unlaunched).empty()) << "a game never started goes with its creator";
}

TEST_P(LobbyGamesTest, FinishedGameCountsOnceForEveryPlayerAndIsScored)
{
	const SLaunchedGame launched = LaunchLadderGame({"anna", "bert", "cora"});
	const int32_t game = launched.id;
	CLobbyWireClient& anna = *launched.clients[0];
	CLobbyWireClient& bert = *launched.clients[1];
	CLobbyWireClient& cora = *launched.clients[2];
	const uint32_t annaId = launched.users[0];
	const uint32_t bertId = launched.users[1];
	const uint32_t coraId = launched.users[2];

	SetStatus(bert, "bert", LOBBY_GAME_FINNISHED, game, "bert");
	EXPECT_EQ(CreatedGame(game)[3], "RUNNING_LOBBY") << "only the creator reports his game";
	EXPECT_EQ(LadderRow(bertId), Ladder(bertId, 1, 0, 0, 0, 0, 1000));

	EXPECT_EQ(RankedLadder(cora, "cora"), (std::vector<std::string>{"1 anna 1000", "2 bert 1000", "3 cora 1000"}));
	CCapturedLog log;
	SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, game, "anna", {"bert"});
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER), "Calculator: Creating calculator. Winner is " + std::to_string(annaId)));
	EXPECT_EQ(CreatedGame(game)[3], "FINNISHED");
	EXPECT_EQ(Application().FindGame("anna")->GetStatus(), LOBBY_GAME_FINNISHED);
	// Three players at 1000 each, placed winner, drawer, loser; every pair is one game, the better
	// placed winning it, with the factor 32 / 2 = 16:
	//   anna wins:   vs bert 1 - 0.5, vs cora 1 - 0.5:  +1.0 * 16 -> 1016
	//   bert draws:  vs anna 0 - 0.5, vs cora 1 - 0.5:     0 * 16 -> 1000
	//   cora loses:  vs anna 0 - 0.5, vs bert 0 - 0.5:  -1.0 * 16 ->  984
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 1, 1, 1, 0, 0, 1016));
	EXPECT_EQ(LadderRow(bertId), Ladder(bertId, 1, 1, 0, 0, 1, 1000));
	EXPECT_EQ(LadderRow(coraId), Ladder(coraId, 1, 1, 0, 1, 0, 984));
	EXPECT_EQ(Application().GetLadderQueueLength(), 0u);

	SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, game, "anna");
	SetStatus(anna, "anna", LOBBY_GAME_SAVED, game);
	EXPECT_EQ(CreatedGame(game)[3], "FINNISHED") << "a finished game stays finished";
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 1, 1, 1, 0, 0, 1016)) << "and counts once";

	EXPECT_EQ(RankedLadder(cora, "cora"), (std::vector<std::string>{"1 anna 1016", "2 bert 1000", "3 cora 984"}));
}

TEST_P(LobbyGamesTest, StatusWithoutWinnerOrLadderRowAndStatusesThatEnterNoResult)
{
	const SLaunchedGame launched = LaunchLadderGame({"anna", "bert"});
	const int32_t duel = launched.id;
	CLobbyWireClient& anna = *launched.clients[0];
	const uint32_t annaId = launched.users[0];
	const uint32_t bertId = launched.users[1];

	SetStatus(anna, "anna", 9, duel);
	EXPECT_EQ(CreatedGame(duel)[3], "RUNNING_LOBBY") << "no status of that number";
	SetStatus(anna, "anna", LOBBY_GAME_SAVED, duel);
	EXPECT_EQ(CreatedGame(duel)[3], "SAVED");
	EXPECT_EQ(Application().FindGame("anna")->GetStatus(), LOBBY_GAME_SAVED);
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 1, 0, 0, 0, 0, 1000));

	// A player the launch did not see has no ladder row: he gets one before his result counts.
	uint32_t coraId = 0;
	Player("cora", &coraId);
	Database().Query(STATEMENT_INSERT_GAME_PLAYER, {static_cast<int32_t>(coraId), duel});
	CCapturedLog log;
	SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, duel, "nobody");
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER), "Calculator: Creating calculator. Winner is -1"));
	// Three losers at 1000 draw among themselves: nobody's score moves.
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, 1, 1, 0, 1, 0, 1000));
	EXPECT_EQ(LadderRow(bertId), Ladder(bertId, 1, 1, 0, 1, 0, 1000));
	EXPECT_EQ(LadderRow(coraId), Ladder(coraId, 1, 1, 0, 1, 0, 1000));
}

TEST_P(LobbyGamesTest, TwoPlayersAtAThousandScoreSixteenEachWay)
{
	const SLaunchedGame duel = LaunchLadderGame({"anna", "bert"});
	SetStatus(*duel.clients[0], "anna", LOBBY_GAME_FINNISHED, duel.id, "anna");
	EXPECT_EQ(LadderRow(duel.users[0]).back(), "1016");
	EXPECT_EQ(LadderRow(duel.users[1]).back(), "984");
}

TEST_P(LobbyGamesTest, CreatorHandsHisGameToAPlayerAndStaffToAnyone)
{
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	Player("cora");
	CLobbyWireClient& kes = Player("kes", nullptr, "kestrun");
	CLobbyWireClient& root = Player("root", nullptr, "admin");
	const int32_t game = Announce(anna, "anna", "Conquest");
	JoinGame(bert, "bert", "anna");
	ASSERT_TRUE(Launch(anna, "anna", game));

	const struct
	{
		const char* step;
		CLobbyWireClient& client;
		const char* sender;
		const char* newOwner;
		const char* creator;
	} cases[] = {
		{"unknown name", anna, "anna", "nobody", "anna"},
		{"the creator to a user not playing", anna, "anna", "cora", "anna"},
		{"a plain user on another's game", bert, "bert", "bert", "anna"},
		{"the creator to a player", anna, "anna", "bert", "bert"},
		{"staff without playing", kes, "kes", "cora", "cora"},
		{"an administrator", root, "root", "anna", "anna"},
	};
	for (const auto& c : cases)
	{
		const std::string password = std::string("pw-") + c.sender;
		const auto answer = Run(c.client, CChangeOwnerCommand(c.newOwner, static_cast<uint32_t>(game), c.sender, password));
		EXPECT_TRUE(answer.empty()) << c.step;
		EXPECT_EQ(CreatedGame(game)[2], c.creator) << c.step;
	}
}

TEST_P(LobbyGamesTest, UsersGamesAreListedToTheirCreatorAndAdministratorsWithoutPasswords)
{
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	CLobbyWireClient& root = Player("root", nullptr, "administrator");
	EXPECT_TRUE(Run(anna, CRequestUsersGamesCommand("anna", "anna", "pw-anna")).empty()) << "no games: no answer, not an empty list";

	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"Old", "anna", 1, "secret", "2013-02-05 09:07", "VELMAR_TOURNY"});
	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"New", "anna", 0, "", "2013-02-06 10:00", "VELMAR_NORMAL"});
	Database().Query(STATEMENT_SET_CREATED_GAME_STATUS, {"SAVED", 1});
	const struct
	{
		const char* asker;
		CLobbyWireClient& client;
		bool answered;
	} cases[] = {{"anna", anna, true}, {"bert", bert, false}, {"root", root, true}};
	for (const auto& c : cases)
	{
		const auto answer = Run(c.client, CRequestUsersGamesCommand("anna", c.asker, std::string("pw-") + c.asker));
		const auto lists = CommandsOf<CGameListCommand>(answer);
		ASSERT_EQ(lists.size(), c.answered ? 1u : 0u) << c.asker;
		if (!c.answered)
			continue;
		EXPECT_EQ(lists.front()->GetListType(), GAME_LIST_USERS_GAMES);
		EXPECT_EQ(ListedGames(lists.front()->GetGames()), (std::vector<std::string>{"New:anna:2:0:", "Old:anna:1:3:*"})) << c.asker;
		EXPECT_EQ(lists.front()->GetGames()[1]->GetType(), LOBBY_GAME_TOURNAMENT);
		EXPECT_EQ(lists.front()->GetGames()[0]->GetType(), LOBBY_GAME_NORMAL);
	}
}

TEST_P(LobbyGamesTest, StoredGameGoesToItsCreatorOrAnAdministratorWhenItUnpacks)
{
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	CLobbyWireClient& root = Player("root", nullptr, "admin");
	const int32_t game = Announce(anna, "anna", "Conquest");
	const CByteBuffer saved("a saved game", 12);
	ASSERT_TRUE(Launch(anna, "anna", game, &saved));
	CLobbyGame asked;
	asked.SetIdentity(game);

	const auto ownAnswer = Run(anna, CRequestStartOwnCommand(asked, "anna", "pw-anna"));
	const auto own = CommandsOf<CStartOwnCommand>(ownAnswer);
	ASSERT_EQ(own.size(), 1u);
	const CLobbyGame& started = own.front()->GetGame();
	EXPECT_EQ(started.GetName(), "Conquest");
	EXPECT_EQ(started.GetIdentity(), game);
	ASSERT_NE(started.GetGame(), nullptr);
	CByteBuffer unpacked;
	ASSERT_TRUE(DecompressBuffer(*started.GetGame(), unpacked));
	EXPECT_EQ(unpacked, saved);

	const struct
	{
		const char* request;
		CLobbyWireClient& client;
		const char* sender;
		bool startOwn;
		bool answered;
	} cases[] = {
		{"another's game to start", bert, "bert", true, false},
		{"another's game to fetch", bert, "bert", false, false},
		{"an administrator fetches", root, "root", false, true},
		{"an administrator does not start another's game", root, "root", true, false},
		{"the creator fetches", anna, "anna", false, true},
	};
	for (const auto& c : cases)
	{
		const std::string password = std::string("pw-") + c.sender;
		const auto answer = c.startOwn ? Run(c.client, CRequestStartOwnCommand(asked, c.sender, password))
									   : Run(c.client, CRequestGameCommand(asked, c.sender, password));
		EXPECT_EQ(answer.size(), c.answered ? 1u : 0u) << c.request;
		if (c.answered)
		{
			EXPECT_EQ(CommandsOf<CSendGameCommand>(answer).size(), 1u) << c.request;
		}
	}

	for (const char* corrupt : {"not base64!", "QUFBQQ=="})
	{
		StoreText(game, corrupt);
		EXPECT_TRUE(Run(anna, CRequestStartOwnCommand(asked, "anna", "pw-anna")).empty()) << corrupt << ": a corrupt stored game";
		EXPECT_TRUE(Run(anna, CRequestGameCommand(asked, "anna", "pw-anna")).empty()) << corrupt;
	}
	Database().Query(STATEMENT_DELETE_STORED_GAME, {game});
	Database().Query(STATEMENT_DELETE_STORED_GAME_SIZE, {game});
	const auto bareAnswer = Run(anna, CRequestStartOwnCommand(asked, "anna", "pw-anna"));
	const auto bare = CommandsOf<CStartOwnCommand>(bareAnswer);
	ASSERT_EQ(bare.size(), 1u) << "a game without a stored game comes without one";
	ASSERT_NE(bare.front()->GetGame().GetGame(), nullptr);
	EXPECT_TRUE(bare.front()->GetGame().GetGame()->IsEmpty());
}

TEST_P(LobbyGamesTest, LaunchOfAnotherGameCountsItsPlayersAndUnlistsIt)
{
	StartServer("north_2");
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	const int32_t game = Announce(anna, "anna", "Conquest");
	ASSERT_NE(game, 0);
	EXPECT_EQ(CreatedGame(game)[4], "0") << "another game keeps no ladder flag";
	JoinGame(bert, "bert", "anna");
	ASSERT_TRUE(Launch(anna, "anna", game));
	EXPECT_EQ(CreatedGame(game)[3], "RUNNING");
	EXPECT_EQ(Application().FindGame("anna"), nullptr) << "the launched game leaves the list";
	const auto counters = [this](uint32_t user) {
		return Database().Query(STATEMENT_GAME_USER_COUNTERS, {static_cast<int32_t>(user)}).GetFirstRow();
	};
	EXPECT_EQ(counters(annaId), (CGamesRow{"1", "1", "0"})) << "logged in once, started one game";
	EXPECT_EQ(counters(bertId), (CGamesRow{"1", "0", "1"})) << "logged in once, joined one game";
	EXPECT_TRUE(LadderRow(annaId).empty());
}

TEST_P(LobbyGamesTest, HighlyPackedStoredGameFetchedAgainAndAgainLeavesOthersChatQuick)
{
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert", &bertId);
	Run(bert, CJoinChannelCommand("GENERAL", bertId, "", "bert", "pw-bert", CObjectRef()));
	const int32_t game = Announce(anna, "anna", "Zeros");
	// Forty million zero bytes pack to about a hundred.
	const std::vector<uint8_t> zeros(40000000, 0);
	const CByteBuffer saved(zeros.data(), zeros.size());
	ASSERT_TRUE(Launch(anna, "anna", game, &saved));
	constexpr std::size_t FETCHES = 20;
	const double roundTrip = ChatTripDuringFetches(anna, bert, bertId, game, FETCHES).seconds;
	EXPECT_LT(roundTrip, 1.0 * TEST_TIME_STRETCH) << "the chat line came back after " << roundTrip << " s";
	ASSERT_TRUE(StepUntil([&] { return CommandsOf<CSendGameCommand>(anna.GetCommands()).size() == FETCHES; }));
	const CSendGameCommand& first = *CommandsOf<CSendGameCommand>(anna.GetCommands()).front();
	ASSERT_NE(first.GetGame().GetGame(), nullptr);
	EXPECT_LT(first.GetGame().GetGame()->GetSize(), 1000u) << "sent packed";
	CByteBuffer unpacked;
	ASSERT_TRUE(DecompressBuffer(*first.GetGame().GetGame(), unpacked));
	EXPECT_EQ(unpacked, saved);

	// A stored text longer than an answer may carry is not read, nor sent.
	StoreText(game, "QlpoOT" + std::string(CControlMessage::MAX_LOBBY_COMMAND_SIZE, 'A'));
	CLobbyGame asked;
	asked.SetIdentity(game);
	EXPECT_TRUE(Run(anna, CRequestGameCommand(asked, "anna", "pw-anna")).empty());
}

TEST_P(LobbyGamesTest, FetchesBeyondTheUsersSendBudgetAreRefusedUnreadWhileChatGoesOn)
{
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert", &bertId);
	Run(bert, CJoinChannelCommand("GENERAL", bertId, "", "bert", "pw-bert", CObjectRef()));
	const int32_t game = Announce(anna, "anna", "Large");
	ASSERT_TRUE(Launch(anna, "anna", game));
	// A stored game that packs badly: four fit in the user's budget, the fifth waits for it to refill.
	HoldBudgetClock();
	const std::size_t text = CSendBudgets::ACCOUNT_SIZE / 4;
	StoreText(game, "QlpoOQAA" + std::string(text - 8, 'A'));
	// The chat line is answered in the round it comes, between the answers to the games read, each round answering
	// a bounded share of them: its way back is counted in rounds, whatever the machine's speed.
	const int rounds = ChatTripDuringFetches(anna, bert, bertId, game, 40).rounds;
	EXPECT_LE(rounds, CHAT_ROUNDS) << "the chat line came back after " << rounds << " rounds";
	ASSERT_TRUE(StepUntil([&] { return CommandsOf<CSendGameCommand>(anna.GetCommands()).size() >= 4; }, LARGE_ANSWER_SECONDS));
	Settle();
	EXPECT_EQ(CommandsOf<CSendGameCommand>(anna.GetCommands()).size(), 4u);
	EXPECT_FALSE(anna.IsDisconnected());
	const CByteBuffer* packed = CommandsOf<CSendGameCommand>(anna.GetCommands()).front()->GetGame().GetGame();
	ASSERT_NE(packed, nullptr);
	EXPECT_EQ(packed->GetSize(), text / 4 * 3) << "sent as stored";

	// A small game costs a share of the budget all the same: fetches come at a bounded rate.
	uint32_t coraId = 0;
	CLobbyWireClient& cora = Player("cora", &coraId);
	const int32_t small = Announce(cora, "cora", "Small");
	const CByteBuffer tiny("a tiny saved game", 17);
	ASSERT_TRUE(Launch(cora, "cora", small, &tiny));
	CLobbyGame asked;
	asked.SetIdentity(small);
	constexpr std::size_t SMALL_FETCHES = 200;
	cora.TakeCommands();
	for (std::size_t i = 0; i < SMALL_FETCHES; ++i)
		cora.Send(CRequestGameCommand(asked, "cora", "pw-cora"));
	cora.Flush();
	ASSERT_TRUE(StepUntil([&] { return CommandsOf<CSendGameCommand>(cora.GetCommands()).size() >= 128; }));
	Settle();
	EXPECT_LT(CommandsOf<CSendGameCommand>(cora.GetCommands()).size(), SMALL_FETCHES);
}

// What an account may be sent is his for as long as the server runs: logging in again gives him nothing more.
// A fetch beyond it is answered, so that his game tells it from a lost one, and logged.
TEST_P(LobbyGamesTest, ARefusedFetchIsAnsweredAndLoggingInAgainDoesNotRefillTheBudget)
{
	HoldBudgetClock();
	CLobbyWireClient& anna = Player("anna");
	const int32_t game = Announce(anna, "anna", "Large");
	ASSERT_TRUE(Launch(anna, "anna", game));
	StoreText(game, LargeStoredText());
	CCapturedLog log;

	const auto sent = Fetch(anna, "anna", game);
	EXPECT_EQ(CommandsOf<CSendGameCommand>(sent).size(), 1u);
	const auto refused = Fetch(anna, "anna", game);
	EXPECT_TRUE(CommandsOf<CSendGameCommand>(refused).empty());
	EXPECT_EQ(ChatTexts(refused), (std::vector<std::string>{LOBBY_BUSY_REFUSAL}));

	Run(anna, CLogoutCommand("anna", "pw-anna"));
	CLobbyWireClient& again = Connect();
	ASSERT_EQ(LogIn(again, "anna", "pw-anna"), 1);
	Settle();
	const auto relogged = Fetch(again, "anna", game);
	EXPECT_TRUE(CommandsOf<CSendGameCommand>(relogged).empty()) << "the new login brought a new budget";
	EXPECT_EQ(ChatTexts(relogged), (std::vector<std::string>{LOBBY_BUSY_REFUSAL}));
	m_BudgetSeconds = 8;
	const auto refilled = Fetch(again, "anna", game);
	EXPECT_EQ(CommandsOf<CSendGameCommand>(refilled).size(), 1u) << "the account's budget refills as time goes on";
	const std::string line = "User anna asked for the stored game " + std::to_string(game) + " beyond what may be sent now: not sent";
	const std::vector<std::string> lines = log.On(LOG_METASERVER);
	EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&line](const std::string& logged) { return logged.starts_with(line); }), 2);
}

// Each user has at most so many games open (announced and not launched, or launched while he is logged in) and so
// many bytes of stored saved games; what goes beyond is refused, logged and answered with a line his game shows.
TEST_P(LobbyGamesTest, OpenGamesAndStoredSavesBeyondAUsersQuotaAreRefused)
{
	StartServer("velmar", "maxopengames = 2 maxstoredmegabytes = 1");
	CLobbyWireClient& anna = Player("anna");
	CCapturedLog log;
	const int32_t first = Announce(anna, "anna", "First");
	const int32_t second = Announce(anna, "anna", "Second");
	ASSERT_NE(first, 0);
	ASSERT_NE(second, 0);
	const CLobbyGame third(LOBBY_GAME_NORMAL, 0, 0, "Third", "anna", false, "", CDateTimeFields{});
	const auto refused = Run(anna, CAnnounceCommand(third, true, "anna", "pw-anna"));
	EXPECT_TRUE(CommandsOf<CAnnounceDoneCommand>(refused).empty());
	EXPECT_EQ(ChatTexts(refused), (std::vector<std::string>{OpenGamesRefusal(2)}));
	EXPECT_EQ(Application().FindGame("anna")->GetIdentity(), second) << "the game listed stays";
	EXPECT_EQ(Rows(STATEMENT_CREATED_GAMES_OF, {"anna"}).size(), 2u) << "the refused game has no row";
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER), "User anna has as many open games as he may (2): his game is not announced"));

	// Some 800 KB of stored text each: one fits in a megabyte, two do not.
	const CByteBuffer saved(UnpackableBytes(600000));
	ASSERT_TRUE(Launch(anna, "anna", second, &saved));
	EXPECT_EQ(StoredSavedGame(second), saved);
	Run(anna, CRemoveGameCommand("anna", "anna", "pw-anna"));
	const int32_t fourth = Announce(anna, "anna", "Fourth");
	ASSERT_NE(fourth, 0) << "the removed game is no longer open";
	EXPECT_EQ(Announce(anna, "anna", "Fifth"), fourth) << "the launched game is open while its creator is logged in";

	const auto launched = Run(anna, CLaunchCommand(fourth, &saved, "anna", "pw-anna"));
	EXPECT_EQ(CommandsOf<CGameLaunchedCommand>(launched).size(), 1u) << "the game is launched without its saved game";
	EXPECT_EQ(ChatTexts(launched), (std::vector<std::string>{StoredSavesRefusal(1)}));
	EXPECT_TRUE(Rows(STATEMENT_STORED_GAME_BY_ID, {fourth}).empty());
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER),
		"User anna may keep no more stored games: the saved game of game " + std::to_string(fourth) + " is not stored"));

	// A saved game stored anew counts once, in place of the one it replaces.
	const std::vector<uint8_t> other = UnpackableBytes(600001);
	EXPECT_TRUE(ChatTexts(Run(anna, *UpdateGame("anna", second, std::string(other.begin(), other.end())))).empty());
	EXPECT_EQ(StoredSavedGame(second), CByteBuffer(other.data(), other.size()));
	const std::vector<uint8_t> larger = UnpackableBytes(900000);
	EXPECT_EQ(ChatTexts(Run(anna, *UpdateGame("anna", second, std::string(larger.begin(), larger.end())))),
		(std::vector<std::string>{StoredSavesRefusal(1)}));
	EXPECT_EQ(StoredSavedGame(second), CByteBuffer(other.data(), other.size()));
	EXPECT_TRUE(ChatTexts(Run(anna, *UpdateGame("anna", fourth, "a saved game"))).empty());
	EXPECT_TRUE(Rows(STATEMENT_STORED_GAME_BY_ID, {fourth}).empty()) << "an update replaces a stored game, and stores none where there is none";
}

// Stored games are read away from the loop that relays chat: another user's line comes back within 200 ms
// while a user asks forty times for a stored game nearly as large as an answer may carry.
TEST_P(LobbyGamesTest, ChatComesBackWithinTwoHundredMillisecondsDuringAFetchFloodOfALargeGame)
{
	if (GetParam() == GAMES_IN_MEMORY)
		GTEST_SKIP() << "a database in memory is read on the main loop";
	HoldBudgetClock();
	uint32_t bertId = 0;
	CLobbyWireClient& bert = Player("bert", &bertId);
	CLobbyWireClient& anna = Player("anna");
	Run(bert, CJoinChannelCommand("GENERAL", bertId, "", "bert", "pw-bert", CObjectRef()));
	const int32_t game = Announce(anna, "anna", "Large");
	ASSERT_TRUE(Launch(anna, "anna", game));
	StoreText(game, LargeStoredText());
	constexpr std::size_t FETCHES = 40;
	const double roundTrip = ChatTripDuringFetches(anna, bert, bertId, game, FETCHES).seconds;
	std::cout << "Chat during " << FETCHES << " fetches of a " << LARGE_STORED_TEXT / 1e6 << " MB stored game on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": " << roundTrip * 1000.0 << " ms"
			  << std::endl;
	EXPECT_LT(roundTrip, 0.2 * TEST_TIME_STRETCH) << "the chat line came back after " << roundTrip << " s";

	ASSERT_TRUE(StepUntil([&] {
		return CommandsOf<CSendGameCommand>(anna.GetCommands()).size() + CommandsOf<CDistributeChatCommand>(anna.GetCommands()).size() == FETCHES;
	}, LARGE_ANSWER_SECONDS));
	EXPECT_EQ(CommandsOf<CSendGameCommand>(anna.GetCommands()).size(), 1u) << "the account's budget sends the game once";
}

// A database at its limit of connections gives the server no second one: it starts all the same, says so in its
// log, and reads the stored games on its main loop.
TEST_P(LobbyGamesTest, AServerWhoseDatabaseRefusesASecondConnectionStartsAndReadsStoredGamesOnItsLoop)
{
	CCapturedLog log;
	m_WithoutASecondConnection = true;
	StartServer("velmar", "channellist = { channel = { name = \"GENERAL\" } }");
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_KERNEL_RELEASE), "Stored games are read on the main loop: no second connection to the database: "));
	CLobbyWireClient& anna = Player("anna");
	const int32_t game = Announce(anna, "anna", "Conquest");
	const CByteBuffer saved("a saved game", 12);
	ASSERT_TRUE(Launch(anna, "anna", game, &saved));
	const auto fetched = Fetch(anna, "anna", game);
	EXPECT_EQ(CommandsOf<CSendGameCommand>(fetched).size(), 1u);
}

// Every fetch pays the least a fetch costs before the database is asked, whatever it finds: a user who asks again
// and again for games he may not have spends his budget, and his own game waits for it to refill.
TEST_P(LobbyGamesTest, FetchesOfGamesAUserMayNotHaveSpendHisBudgetAll)
{
	HoldBudgetClock();
	const STwoGames games = TwoLaunchedGames();
	CLobbyWireClient& bert = *games.bert;
	const int32_t annas = games.annas;
	const int32_t berts = games.berts;
	CLobbyGame notHis;
	notHis.SetIdentity(annas);
	const std::size_t fetches = CSendBudgets::ACCOUNT_SIZE / (64 * 1024) + 8;
	bert.TakeCommands();
	for (std::size_t i = 0; i < fetches; ++i)
	{
		bert.Send(CRequestGameCommand(notHis, "bert", "pw-bert"));
		if (i % 64 == 63)
			Step();
	}
	CLobbyGame his;
	his.SetIdentity(berts);
	const auto answers = Run(bert, CRequestGameCommand(his, "bert", "pw-bert"));
	EXPECT_TRUE(CommandsOf<CSendGameCommand>(answers).empty()) << "the fetches of games not his were free";
	EXPECT_FALSE(ChatTexts(answers).empty());
	m_BudgetSeconds = 8;
	const auto refilled = Fetch(bert, "bert", berts);
	EXPECT_EQ(CommandsOf<CSendGameCommand>(refilled).size(), 1u) << "his budget refills as time goes on";
}

// Sixteen accounts fetch their own large games again and again, more than the server may send in all: another
// user's fetches are read before theirs and answered with his game every time, not refused as busy.
TEST_P(LobbyGamesTest, AUserWhoFetchedLittleIsAnsweredWhileSixteenAccountsFetchTheirOwnGamesAgainAndAgain)
{
	HoldBudgetClock();
	constexpr int HEAVY = 16;
	constexpr int FETCHES_EACH = 10;
	constexpr int LIGHT = 5;
	const std::string stored = PackedLookingText(1024 * 1024);
	std::vector<SFetcher> heavy;
	std::vector<SFetcher> light;
	for (int i = 0; i < HEAVY + LIGHT; ++i)
		(i < HEAVY ? heavy : light).push_back(Fetcher((i < HEAVY ? "heavy" : "light") + std::to_string(i), stored));
	for (int round = 0; round < FETCHES_EACH; ++round)
	{
		for (const SFetcher& fetcher : heavy)
			Ask(fetcher);
	}
	// Their fetches are read as far as the server's budget goes before the others ask; the rest wait for it to refill.
	// A connection lost on the way never gets its answers: the wait ends with it.
	std::size_t heavyAnswered = 0;
	std::size_t heavySent = 0;
	bool lost = false;
	ASSERT_TRUE(StepUntil([&] {
		heavyAnswered = 0;
		heavySent = 0;
		for (const SFetcher& fetcher : heavy)
		{
			heavyAnswered += fetcher.client->GetCommandCount();
			heavySent += CommandsOf<CSendGameCommand>(fetcher.client->GetCommands()).size();
			lost = lost || fetcher.client->IsDisconnected();
		}
		return lost || WaitsForTheBudgets(HEAVY * FETCHES_EACH - heavyAnswered);
	}, LARGE_ANSWER_SECONDS));
	ASSERT_FALSE(lost) << "a connection of the accounts that fetched much was lost";
	EXPECT_EQ(heavyAnswered, heavySent) << "none of theirs refused as busy";
	int answered = 0;
	for (const SFetcher& fetcher : light)
	{
		fetcher.client->TakeCommands();
		Ask(fetcher);
		ASSERT_TRUE(StepUntil([&] { return fetcher.client->GetCommandCount() > 0; }, LARGE_ANSWER_SECONDS)) << fetcher.name;
		answered += CommandsOf<CSendGameCommand>(fetcher.client->GetCommands()).size() == 1 ? 1 : 0;
	}
	std::cout << HEAVY << " accounts asking " << FETCHES_EACH << " times each for a 1 MB stored game on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": " << heavySent << " sent to them; "
			  << answered << " of " << LIGHT << " fetches of other users answered with their game" << std::endl;
	EXPECT_EQ(answered, LIGHT);
	EXPECT_LT(heavySent * stored.size(), CSendBudgets::SERVER_SIZE) << "the accounts that fetched much left a reserve";
}

// One round of the server answers the games read up to its bound of bytes, the first whatever its size: however
// many large games wait to be answered, a round of chat and logins comes between each share of them.
TEST_P(LobbyGamesTest, ARoundOfTheServerAnswersTheGamesReadUpToItsBoundOfBytes)
{
	CLobbyWireClient& anna = Player("anna");
	const int32_t game = Announce(anna, "anna", "Large");
	ASSERT_TRUE(Launch(anna, "anna", game));
	HoldBudgetClock();
	// The stored text of a game more than half as large as a round answers.
	StoreText(game, PackedLookingText(CStoredGameReader::ANSWER_BYTES_PER_ROUND));
	constexpr std::size_t FETCHES = 4;
	CLobbyGame asked;
	asked.SetIdentity(game);
	const CStoredGameReader& reads = Application().GetStoredGameReader();
	std::size_t received = m_Server->GetReceivedCount();
	std::size_t pending = reads.GetPendingCount();
	for (std::size_t i = 0; i < FETCHES; ++i)
		anna.Send(CRequestGameCommand(asked, "anna", "pw-anna"));
	anna.Flush();
	// The fetches answered in each round: those that came in it, and those that waited before it, less those that wait.
	std::size_t answered = 0;
	std::size_t most = 0;
	ASSERT_TRUE(StepUntil([&] {
		const std::size_t inRound = m_Server->GetReceivedCount() - received + pending - reads.GetPendingCount();
		received = m_Server->GetReceivedCount();
		pending = reads.GetPendingCount();
		answered += inRound;
		most = std::max(most, inRound);
		return answered == FETCHES;
	}, LARGE_ANSWER_SECONDS));
	EXPECT_EQ(most, 1u) << "games answered in one round";
	ASSERT_TRUE(StepUntil([&] { return CommandsOf<CSendGameCommand>(anna.GetCommands()).size() == FETCHES; }, LARGE_ANSWER_SECONDS));
}

// The reads take turns by account: a user who fetched little lately is read before one who fetched much, however
// many fetches that one has waiting, and each account's fetches are answered in the order they came.
TEST_P(LobbyGamesTest, TheFetchOfAUserWhoFetchedLittleIsReadBeforeTheManyOfOneWhoFetchedMuch)
{
	if (GetParam() == GAMES_IN_MEMORY)
		GTEST_SKIP() << "a database in memory is read on the main loop, each fetch as it comes";
	const auto gate = std::make_shared<SReadGate>();
	// The gate opens whatever happens, so that the reading thread ends with the server.
	const std::unique_ptr<SReadGate, void (*)(SReadGate*)> openAtEnd(gate.get(), [](SReadGate* opened) {
		{
			std::lock_guard<std::mutex> lock(opened->mutex);
			opened->open = true;
		}
		opened->opened.notify_all();
	});
	m_ReadGate = gate;
	StartServer("velmar");
	HoldBudgetClock();
	const STwoGames games = TwoLaunchedGames();
	CLobbyWireClient& anna = *games.anna;
	CLobbyWireClient& bert = *games.bert;
	const int32_t annas = games.annas;
	const int32_t berts = games.berts;
	constexpr std::size_t MANY = 40;
	CLobbyGame asked;
	asked.SetIdentity(annas);
	for (std::size_t i = 0; i < MANY; ++i)
		anna.Send(CRequestGameCommand(asked, "anna", "pw-anna"));
	const auto readCount = [&gate] {
		std::lock_guard<std::mutex> lock(gate->mutex);
		return gate->read.size();
	};
	// Her first fetch is being read, the others wait behind it.
	ASSERT_TRUE(StepUntil([&] { return readCount() == 1 && Application().GetStoredGameReader().GetPendingCount() == MANY; }));
	asked.SetIdentity(berts);
	bert.Send(CRequestGameCommand(asked, "bert", "pw-bert"));
	ASSERT_TRUE(StepUntil([&] { return Application().GetStoredGameReader().GetPendingCount() == MANY + 1; }));
	{
		std::lock_guard<std::mutex> lock(gate->mutex);
		gate->open = true;
	}
	gate->opened.notify_all();
	ASSERT_TRUE(StepUntil([&] { return Application().GetStoredGameReader().GetPendingCount() == 0; }));
	Settle();
	std::vector<int32_t> read;
	{
		std::lock_guard<std::mutex> lock(gate->mutex);
		read = gate->read;
	}
	ASSERT_EQ(read.size(), MANY + 1);
	EXPECT_EQ(read[1], berts) << "his fetch waited behind hers";
	EXPECT_EQ(CommandsOf<CSendGameCommand>(bert.GetCommands()).size(), 1u);
	EXPECT_EQ(CommandsOf<CSendGameCommand>(anna.GetCommands()).size() + ChatTexts(anna.TakeCommands()).size(), MANY) << "every fetch of hers answered";
}

// Stored bytes stay charged to the account that stored them when the game is handed over; a hand-over that
// would take its taker beyond his open games is refused; the games an account keeps not finished are bounded
// across logouts, its oldest saved games making room; a game's status follows its own course.
TEST_P(LobbyGamesTest, QuotasHoldThroughHandOversLogoutsAndStatusReports)
{
	StartServer("velmar", "maxopengames = 2 maxkeptgames = 3 maxstoredmegabytes = 1");
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	CCapturedLog log;
	// Some 800 KB of stored text: one fits in a megabyte, two do not.
	const CByteBuffer saved(UnpackableBytes(600000));

	const int32_t first = Announce(anna, "anna", "First");
	JoinGame(bert, "bert", "anna");
	ASSERT_TRUE(Launch(anna, "anna", first, &saved));
	EXPECT_TRUE(Run(anna, CChangeOwnerCommand("bert", static_cast<uint32_t>(first), "anna", "pw-anna")).empty());
	ASSERT_EQ(CreatedGame(first)[2], "bert");
	// What anna stored stays hers, handed over or not; bert stores his own.
	const int32_t second = Announce(anna, "anna", "Second");
	JoinGame(bert, "bert", "anna");
	EXPECT_EQ(ChatTexts(Run(anna, CLaunchCommand(second, &saved, "anna", "pw-anna"))), (std::vector<std::string>{StoredSavesRefusal(1)}));
	EXPECT_TRUE(Rows(STATEMENT_STORED_GAME_BY_ID, {second}).empty());
	const int32_t berts = Announce(bert, "bert", "Berts");
	EXPECT_TRUE(ChatTexts(Run(bert, CLaunchCommand(berts, &saved, "bert", "pw-bert"))).empty());
	EXPECT_EQ(StoredSavedGame(berts), saved);

	// bert has as many open games as he may: anna's is not handed to him.
	EXPECT_EQ(ChatTexts(Run(anna, CChangeOwnerCommand("bert", static_cast<uint32_t>(second), "anna", "pw-anna"))),
		(std::vector<std::string>{HandOverRefusal("bert")}));
	EXPECT_EQ(CreatedGame(second)[2], "anna");
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER),
		"User anna may not hand game " + std::to_string(second) + " to bert: he has as many games as he may"));

	// Each login anna opens two games more, launched, saved and kept at her logout: she keeps three at most.
	SetStatus(anna, "anna", LOBBY_GAME_SAVED, second);
	CLobbyWireClient* client = &anna;
	for (int cycle = 0; cycle < 4; ++cycle)
	{
		for (const char* name : {"Again", "Once more"})
			ASSERT_NE(SavedGame(*client, "anna", name), 0) << cycle;
		Run(*client, CLogoutCommand("anna", "pw-anna"));
		client = &Connect();
		ASSERT_EQ(LogIn(*client, "anna", "pw-anna"), 1);
		Settle();
		EXPECT_LE(std::atoi(Database().Query(STATEMENT_COUNT_KEPT_GAMES_OF, {"anna"}).GetCell(0, 0).c_str()), 3) << cycle;
	}
	EXPECT_TRUE(CreatedGame(second).empty()) << "her oldest kept game made room";
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER), "User anna keeps as many games as he may (3): his oldest launched game "));

	// A game never launched is not reported running, nor a launched one new. Another player reports them, since
	// anna's lines of this minute are spent.
	CLobbyWireClient& cora = Player("cora");
	const int32_t fresh = Announce(cora, "cora", "Fresh");
	Run(cora, CUpdateGameStatusCommand(LOBBY_GAME_RUNNING, fresh, "", {}, "cora", "pw-cora"));
	EXPECT_EQ(CreatedGame(fresh)[3], "created");
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER), "Game " + std::to_string(fresh) + " was never launched: it cannot be reported RUNNING"));
	ASSERT_TRUE(Launch(cora, "cora", fresh));
	Run(cora, CUpdateGameStatusCommand(LOBBY_GAME_NEW, fresh, "", {}, "cora", "pw-cora"));
	EXPECT_EQ(CreatedGame(fresh)[3], "RUNNING_LOBBY");
	Run(cora, CUpdateGameStatusCommand(LOBBY_GAME_SAVED, fresh, "", {}, "cora", "pw-cora"));
	EXPECT_EQ(CreatedGame(fresh)[3], "SAVED");
}

// A game counts among the games its launcher keeps, whoever it is handed to: games handed to a user never make
// room with his own stored games, and a game a user handed on is never removed to make room for his own.
TEST_P(LobbyGamesTest, HandOversOfOthersNeverMakeRoomWithTheTakersOwnStoredGames)
{
	StartServer("velmar", "maxopengames = 2 maxkeptgames = 2");
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	const CByteBuffer saved("a saved game", 12);
	const int32_t berts = SavedGame(bert, "bert", "His own");
	// anna's game, launched, reported running and handed to bert, who plays in it.
	const int32_t handed = Announce(anna, "anna", "Handed");
	JoinGame(bert, "bert", "anna");
	ASSERT_TRUE(Launch(anna, "anna", handed, &saved));
	SetStatus(anna, "anna", LOBBY_GAME_RUNNING, handed);
	Run(anna, CChangeOwnerCommand("bert", static_cast<uint32_t>(handed), "anna", "pw-anna"));
	ASSERT_EQ(CreatedGame(handed)[2], "bert");

	const auto answer = AnnounceAnswer(bert, "bert", "Next");
	EXPECT_EQ(CommandsOf<CAnnounceDoneCommand>(answer).size(), 1u);
	EXPECT_TRUE(ChatTexts(answer).empty()) << "nothing of his made room";
	EXPECT_EQ(StoredSavedGame(berts), saved) << "his own game keeps its saved game";
	EXPECT_EQ(GameNamesOf("bert"), (std::vector<std::string>{"His own", "Handed", "Next"}));

	// The game anna handed on counts for her no more: she keeps her own within her bound and none of them makes room.
	SetStatus(bert, "bert", LOBBY_GAME_SAVED, handed);
	ASSERT_NE(SavedGame(anna, "anna", "Hers"), 0);
	const auto hers = AnnounceAnswer(anna, "anna", "Again");
	EXPECT_EQ(CommandsOf<CAnnounceDoneCommand>(hers).size(), 1u);
	EXPECT_TRUE(ChatTexts(hers).empty());
	EXPECT_EQ(GameNamesOf("anna"), (std::vector<std::string>{"Hers", "Again"}));
	EXPECT_EQ(StoredSavedGame(handed), saved) << "the game bert took stays with its saved game";

	// A game counts for whoever launched it last while he created it, else among the games handed to its creator:
	// bert takes it on as his own by launching it again.
	const auto kept = [this](const char* account) { return Database().Query(STATEMENT_COUNT_KEPT_GAMES_OF, {account}).GetCell(0, 0); };
	const auto taken = [this](const char* account) { return Database().Query(STATEMENT_COUNT_TAKEN_GAMES_OF, {account}).GetCell(0, 0); };
	EXPECT_EQ(kept("anna"), "2");
	EXPECT_EQ(kept("bert"), "2");
	EXPECT_EQ(taken("bert"), "1");
	ASSERT_TRUE(Launch(bert, "bert", handed));
	EXPECT_EQ(kept("anna"), "2");
	EXPECT_EQ(kept("bert"), "3");
	EXPECT_EQ(taken("bert"), "0");
}

// An account that handed on its launched games announces again while the takers keep them: no account is kept from
// announcing by games it can no longer remove, the taker's games stay whole, and a taker holds at most as many games
// handed to him as he may keep, none of which ever makes room for his own.
TEST_P(LobbyGamesTest, AnAccountThatHandedOnItsLaunchedGamesAnnouncesWhileTheTakersKeepThem)
{
	StartServer("velmar", "maxopengames = 2 maxkeptgames = 2");
	CLobbyWireClient& anna = Player("anna");
	CLobbyWireClient& bert = Player("bert");
	CCapturedLog log;
	const CByteBuffer saved("a saved game", 12);
	std::vector<int32_t> handed;
	for (const char* name : {"First", "Second"})
	{
		const int32_t game = Announce(anna, "anna", name);
		JoinGame(bert, "bert", "anna");
		ASSERT_TRUE(Launch(anna, "anna", game, &saved)) << name;
		Run(anna, CChangeOwnerCommand("bert", static_cast<uint32_t>(game), "anna", "pw-anna"));
		ASSERT_EQ(CreatedGame(game)[2], "bert") << name;
		SetStatus(bert, "bert", LOBBY_GAME_SAVED, game);
		handed.push_back(game);
	}

	const auto answer = AnnounceAnswer(anna, "anna", "Third");
	ASSERT_EQ(CommandsOf<CAnnounceDoneCommand>(answer).size(), 1u);
	EXPECT_TRUE(ChatTexts(answer).empty());
	EXPECT_EQ(GameNamesOf("bert"), (std::vector<std::string>{"First", "Second"}));
	for (const int32_t game : handed)
		EXPECT_EQ(StoredSavedGame(game), saved) << game;

	// bert holds as many games handed to him as he may keep: anna's third is not handed to him.
	const int32_t third = CommandsOf<CAnnounceDoneCommand>(answer).front()->GetGame().GetIdentity();
	JoinGame(bert, "bert", "anna");
	ASSERT_TRUE(Launch(anna, "anna", third, &saved));
	EXPECT_EQ(ChatTexts(Run(anna, CChangeOwnerCommand("bert", static_cast<uint32_t>(third), "anna", "pw-anna"))),
		(std::vector<std::string>{HandOverRefusal("bert")}));
	EXPECT_EQ(CreatedGame(third)[2], "anna");
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER),
		"User anna may not hand game " + std::to_string(third) + " to bert: he keeps as many games handed to him as he may"));

	// The games handed to bert never make room for his own.
	for (const char* name : {"His", "His next"})
	{
		const auto his = AnnounceAnswer(bert, "bert", name);
		EXPECT_EQ(CommandsOf<CAnnounceDoneCommand>(his).size(), 1u) << name;
		EXPECT_TRUE(ChatTexts(his).empty()) << name;
		Run(bert, CRemoveGameCommand("bert", "bert", "pw-bert"));
	}
	EXPECT_EQ(GameNamesOf("bert"), (std::vector<std::string>{"First", "Second"}));
}

// An account's finished games count among the games it keeps and are the first to make room, so that games announced,
// launched and finished again and again leave a bounded number of rows; each is counted in the ladder once, as its
// start was, and a game its creator finished alone scores nothing. Announcements and launches beyond the rate an
// account may make them at are refused, and he is told.
TEST_P(LobbyGamesTest, FinishedGamesAreKeptWithinTheBoundAndAnnouncementsAndLaunchesWithinTheirRate)
{
	StartServer("velmar", "maxopengames = 1 maxkeptgames = 3");
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	constexpr int GAMES = 8;
	int32_t game = 0;
	for (int i = 0; i < GAMES; ++i)
	{
		game = Announce(anna, "anna", "Alone " + std::to_string(i));
		ASSERT_NE(game, 0) << i;
		ASSERT_TRUE(Launch(anna, "anna", game)) << i;
		SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, game, "anna");
		ASSERT_EQ(StatusOf(game), "FINNISHED") << i;
	}
	Settle();
	EXPECT_EQ(GameNamesOf("anna"), (std::vector<std::string>{"Alone 5", "Alone 6", "Alone 7"}));
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, GAMES, GAMES, GAMES, 0, 0, 1000));

	// A finished game is not launched again, so it neither starts nor finishes a second time.
	EXPECT_FALSE(Launch(anna, "anna", game));
	SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, game, "anna");
	Settle();
	EXPECT_EQ(LadderRow(annaId), Ladder(annaId, GAMES, GAMES, GAMES, 0, 0, 1000));

	// The rate: so many at once, then one each interval; twice as many as pass at once are not all announced unless
	// they take longer than the interval each.
	const int tries = 2 * static_cast<int>(CMetaserverApplication::GAME_STARTS_AT_ONCE);
	int announced = 0;
	std::vector<std::string> told;
	for (int i = 0; i < tries; ++i)
	{
		const auto answer = AnnounceAnswer(anna, "anna", "Quick " + std::to_string(i));
		announced += static_cast<int>(CommandsOf<CAnnounceDoneCommand>(answer).size());
		for (const std::string& text : ChatTexts(answer))
			told.push_back(text);
		Run(anna, CRemoveGameCommand("anna", "anna", "pw-anna"));
	}
	std::cout << GAMES << " games announced, launched and finished alone, then " << tries << " announcements as fast as they come on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": " << announced << " announced, "
			  << GameNamesOf("anna").size() << " games kept" << std::endl;
	EXPECT_LT(announced, tries);
	EXPECT_NE(std::find(told.begin(), told.end(), GAME_START_RATE_REFUSAL), told.end());
	EXPECT_LE(GameNamesOf("anna").size(), 3u);
}

// Only a user's saved games make room among those he keeps, each named in the server's log however many lines
// his requests wrote, and he is told; a game in the lobby or in play never goes, and when only such games could
// make room the announcement is refused.
TEST_P(LobbyGamesTest, ARunningGameIsNeverDeletedToMakeRoom)
{
	StartServer("velmar", "maxopengames = 2 maxkeptgames = 3");
	CLobbyWireClient& anna = Player("anna");
	CCapturedLog log;
	const int32_t inLobby = Announce(anna, "anna", "In the lobby");
	ASSERT_TRUE(Launch(anna, "anna", inLobby));
	const int32_t inPlay = Announce(anna, "anna", "In play");
	ASSERT_TRUE(Launch(anna, "anna", inPlay));
	SetStatus(anna, "anna", LOBBY_GAME_RUNNING, inPlay);
	const int32_t saved = SavedGame(anna, "anna", "Saved");
	ASSERT_EQ(StatusOf(inLobby), "RUNNING_LOBBY");
	ASSERT_EQ(StatusOf(inPlay), "RUNNING");

	const auto answer = AnnounceAnswer(anna, "anna", "Fourth");
	ASSERT_EQ(CommandsOf<CAnnounceDoneCommand>(answer).size(), 1u);
	EXPECT_EQ(ChatTexts(answer), (std::vector<std::string>{KeptGamesRemovalNotice(3, {"Saved"})}));
	EXPECT_EQ(GameNamesOf("anna"), (std::vector<std::string>{"In the lobby", "In play", "Fourth"}));
	EXPECT_TRUE(Rows(STATEMENT_STORED_GAME_BY_ID, {saved}).empty()) << "its saved game went with it";
	EXPECT_TRUE(HasLoggedLine(log.On(LOG_METASERVER),
		"User anna keeps as many games as he may (3): his oldest launched game " + std::to_string(saved) + " (Saved) is deleted"));

	const int32_t fourth = CommandsOf<CAnnounceDoneCommand>(answer).front()->GetGame().GetIdentity();
	ASSERT_TRUE(Launch(anna, "anna", fourth));
	SetStatus(anna, "anna", LOBBY_GAME_RUNNING, fourth);
	const auto refused = AnnounceAnswer(anna, "anna", "Fifth");
	EXPECT_TRUE(CommandsOf<CAnnounceDoneCommand>(refused).empty());
	EXPECT_EQ(ChatTexts(refused), (std::vector<std::string>{KeptGamesRefusal(3)}));
	EXPECT_EQ(GameNamesOf("anna"), (std::vector<std::string>{"In the lobby", "In play", "Fourth"}));
	// The game in play is still the creator's to report.
	SetStatus(anna, "anna", LOBBY_GAME_FINNISHED, inPlay, "anna");
	EXPECT_EQ(StatusOf(inPlay), "FINNISHED");
}

// A user beyond the games he may keep (his bound lowered since) comes back within it a few games an
// announcement, never in one long stall. The games of a database made before the games a user keeps were
// counted for their accounts count for nobody: opening it removes nothing, nor does any announcement.
TEST_P(LobbyGamesTest, AnAnnouncementRemovesAFewKeptGamesAtMostAndNoneOfAnOlderDatabase)
{
	StartServer("velmar", "maxopengames = 3 maxkeptgames = 3");
	const struct
	{
		const char* user;
		bool counted;
		std::vector<std::string> left;
	} cases[] = {
		{"anna", true, {"Game 3", "Game 4", "Game 5", "New"}},
		{"bert", false, {"Game 1", "Game 2", "Game 3", "Game 4", "Game 5", "New"}},
	};
	for (const auto& c : cases)
	{
		// Five saved games, as the server kept them since or as an older database holds them.
		for (int i = 1; i <= 5; ++i)
		{
			const int32_t game = std::atoi(Database()
					.Query(STATEMENT_INSERT_CREATED_GAME, {"Game " + std::to_string(i), c.user, 0, "", "2013-02-05 09:07", "VELMAR_NORMAL"})
					.GetCell(0, 0)
					.c_str());
			Database().Query(STATEMENT_SET_CREATED_GAME_STATUS, {"SAVED", game});
			StoreText(game, "QUFBQQ==");
			if (c.counted)
				Database().Query(STATEMENT_CHARGE_KEPT_GAME, {game, c.user});
		}
		CLobbyWireClient& client = Player(c.user);
		const auto answer = AnnounceAnswer(client, c.user, "New");
		EXPECT_EQ(CommandsOf<CAnnounceDoneCommand>(answer).size(), 1u) << c.user;
		EXPECT_EQ(GameNamesOf(c.user), c.left) << c.user;
		const std::vector<std::string> told = c.counted ? std::vector<std::string>{KeptGamesRemovalNotice(3, {"Game 1", "Game 2"})} : std::vector<std::string>{};
		EXPECT_EQ(ChatTexts(answer), told) << c.user;
	}
}

// A game never launched stays open whatever it is reported: it counts among the open games and goes with its
// creator's logout.
TEST_P(LobbyGamesTest, AGameReportedNewStaysOpen)
{
	StartServer("velmar", "maxopengames = 1");
	CLobbyWireClient& anna = Player("anna");
	const int32_t game = Announce(anna, "anna", "Never launched");
	SetStatus(anna, "anna", LOBBY_GAME_NEW, game);
	EXPECT_EQ(StatusOf(game), "created");
	EXPECT_EQ(ChatTexts(AnnounceAnswer(anna, "anna", "Another")), (std::vector<std::string>{OpenGamesRefusal(1)}));
	Run(anna, CLogoutCommand("anna", "pw-anna"));
	EXPECT_TRUE(CreatedGame(game).empty());
}

// Games make room for an announced one only once it is stored: an announcement the database fails to store
// costs the user nothing.
TEST_P(LobbyGamesTest, AFailedRegistrationRemovesNoGame)
{
	m_WithRefusingGames = true;
	StartServer("velmar", "maxopengames = 1 maxkeptgames = 1");
	CLobbyWireClient& anna = Player("anna");
	const int32_t kept = SavedGame(anna, "anna", "Kept");
	m_GamesRefused = true;
	const auto failed = AnnounceAnswer(anna, "anna", "Failed");
	EXPECT_TRUE(CommandsOf<CAnnounceDoneCommand>(failed).empty());
	EXPECT_TRUE(ChatTexts(failed).empty());
	EXPECT_EQ(StoredSavedGame(kept), CByteBuffer("a saved game", 12)) << "the game that would have made room stays";
	m_GamesRefused = false;
	EXPECT_EQ(ChatTexts(AnnounceAnswer(anna, "anna", "Stored")), (std::vector<std::string>{KeptGamesRemovalNotice(1, {"Kept"})}));
	EXPECT_EQ(GameNamesOf("anna"), (std::vector<std::string>{"Stored"}));
}

// Channel switches and fetch shares of many accounts.

// "/join" typed in the chat switches channels and tells every member of both, as the join command does: it pays the
// same rate from the same allowance, so that once the join commands have spent it, typed switches are dropped too.
TEST_P(LobbyGamesTest, SwitchesTypedInTheChatPayTheRateOfTheJoinCommand)
{
	StartServer("velmar", "channellist = { channel = { name = \"GENERAL\" } channel = { name = \"Other\" } }");
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	Run(bert, CJoinChannelCommand("GENERAL", bertId, "", "bert", "pw-bert", CObjectRef()));
	constexpr int SWITCHES = 20;
	const auto start = std::chrono::steady_clock::now();
	for (int i = 0; i < SWITCHES; ++i)
		anna.Send(CJoinChannelCommand(i % 2 == 0 ? "GENERAL" : "Other", annaId, "", "anna", "pw-anna", CObjectRef()));
	for (int i = 0; i < SWITCHES; ++i)
		anna.Send(CLobbyMessageCommand(i % 2 == 0 ? "/join GENERAL" : "/join Other", annaId, "anna", "pw-anna"));
	// Her commands run in the order she sent them: the answer to a request follows them all.
	anna.Send(CRequestCommand(REQUEST_CHANNELS, "anna", "pw-anna"));
	ASSERT_TRUE(StepUntil([&] { return !CommandsOf<CChannelListReplyCommand>(anna.GetCommands()).empty(); }, LARGE_ANSWER_SECONDS));
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	Settle();
	long notices = 0;
	for (const CChatUsersChangeCommand* change : CommandsOf<CChatUsersChangeCommand>(bert.GetCommands()))
		notices += change->GetUser() == "anna" && change->GetChannel() == CMetaserverChannel::GENERAL ? 1 : 0;
	// Each switch allowed tells bert once: anna comes into GENERAL or leaves it.
	const long most = static_cast<long>(CChatRateLimit::BURST_LINES + seconds / CChatRateLimit::LINE_SECONDS) + 1;
	EXPECT_GE(notices, 2);
	EXPECT_LE(notices, most) << "in " << seconds << " s";
}

// Twenty-four accounts keep fetches of their own large games waiting, each time their budgets have refilled, more
// than the server may send in all, and whatever they spent lately: a user with nothing else queued is answered with
// his game at every try, from the part of the server's budget kept for accounts with nothing queued.
TEST_P(LobbyGamesTest, AUserWithNothingQueuedIsAnsweredAtEveryTryBesideTwentyFourAccountsThatKeepFetching)
{
	HoldBudgetClock();
	constexpr int HEAVY = 24;
	constexpr int QUEUED_EACH = 2;
	constexpr int TRIES = 3;
	// A little less than a sixteenth of what the server may send at once, so that the accounts read first take nearly
	// all of it: no base64 text, so it costs the budgets but is not sent.
	const std::string heavyText(CSendBudgets::SERVER_SIZE / 16 - 256 * 1024, '!');
	std::vector<SFetcher> heavy;
	for (int i = 0; i < HEAVY; ++i)
		heavy.push_back(Fetcher("heavy" + std::to_string(i), heavyText));
	const SFetcher light = Fetcher("light", PackedLookingText(1024 * 1024));
	int answered = 0;
	for (int attempt = 0; attempt < TRIES; ++attempt)
	{
		// Every budget refills whole in between: the accounts spent nothing lately when they ask again.
		m_BudgetSeconds += static_cast<int64_t>(CSendBudgets::ACCOUNT_SIZE / CSendBudgets::ACCOUNT_PER_SECOND);
		const std::size_t received = m_Server->GetReceivedCount();
		for (const SFetcher& fetcher : heavy)
		{
			CLobbyGame asked;
			asked.SetIdentity(fetcher.game);
			for (int i = 0; i < QUEUED_EACH; ++i)
				fetcher.client->Send(CRequestGameCommand(asked, fetcher.name, "pw-" + fetcher.name));
			fetcher.client->Flush();
		}
		// Their fetches are read as far as the server's budget goes; the rest wait for it to refill.
		ASSERT_TRUE(StepUntil([&] {
			const CStoredGameReader& reader = Application().GetStoredGameReader();
			return m_Server->GetReceivedCount() >= received + HEAVY * QUEUED_EACH && reader.GetWaitingCount() == reader.GetPendingCount();
		}, LARGE_ANSWER_SECONDS));
		const auto answer = Fetch(*light.client, light.name, light.game);
		answered += CommandsOf<CSendGameCommand>(answer).size() == 1 ? 1 : 0;
	}
	std::cout << HEAVY << " accounts keeping " << QUEUED_EACH << " fetches each of " << heavyText.size() / 1024 << " KiB stored games waiting on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": a user with nothing queued answered with his game "
			  << answered << " of " << TRIES << " tries" << std::endl;
	EXPECT_EQ(answered, TRIES);
}

// Twenty-four accounts ask for their own large games again the moment each fetch is answered, more than the server
// may send in all, so that none has a fetch queued behind another of its own and each is fresh when the budgets have
// refilled: a user who asks now and then, once they have taken what the server could send, is answered with his game
// at every try. His fetch waits for the server's budget rather than being refused, and is read as soon as it fits.
TEST_P(LobbyGamesTest, AUserWhoAsksNowAndThenIsAnsweredAtEveryTryBesideTwentyFourAccountsThatAskAgainWhenAnswered)
{
	HoldBudgetClock();
	constexpr int HEAVY = 24;
	constexpr int TRIES = 3;
	// Twenty-one of theirs take all the server may send at once but a part smaller than the user's game.
	const std::string heavyText = PackedLookingText(3 * 1024 * 1024);
	const std::size_t answeredAtOnce = CSendBudgets::SERVER_SIZE / heavyText.size();
	std::vector<SFetcher> heavy;
	for (int i = 0; i < HEAVY; ++i)
		heavy.push_back(Fetcher("heavy" + std::to_string(i), heavyText));
	const SFetcher light = Fetcher("light", PackedLookingText(2 * 1024 * 1024));
	// Each of them that was answered asks again; the games they were sent.
	std::size_t heavySent = 0;
	std::size_t heavyAsked = 0;
	const auto askAgain = [&] {
		for (const SFetcher& fetcher : heavy)
		{
			if (fetcher.client->GetCommandCount() == 0)
				continue;
			heavySent += GamesSent(fetcher.client->TakeCommands());
			Ask(fetcher);
			++heavyAsked;
		}
	};
	for (const SFetcher& fetcher : heavy)
		Ask(fetcher);
	int answered = 0;
	for (int attempt = 0; attempt < TRIES; ++attempt)
	{
		// Every budget refills whole: they spent nothing lately, and take what the server may send.
		m_BudgetSeconds += static_cast<int64_t>(CSendBudgets::ACCOUNT_SIZE / CSendBudgets::ACCOUNT_PER_SECOND);
		const std::size_t sentBefore = heavySent;
		ASSERT_TRUE(StepUntil([&] {
			askAgain();
			return heavySent >= sentBefore + answeredAtOnce;
		}, LARGE_ANSWER_SECONDS));
		light.client->TakeCommands();
		Ask(light);
		// While the budgets stand still, his fetch is read; then they refill a second at a time until he is answered.
		ASSERT_TRUE(StepUntil([&] {
			askAgain();
			if (light.client->GetCommandCount() > 0)
				return true;
			if (WaitsForTheBudgets(HEAVY + 1))
				++m_BudgetSeconds;
			return false;
		}, LARGE_ANSWER_SECONDS));
		answered += GamesSent(light.client->GetCommands()) == 1 ? 1 : 0;
	}
	std::cout << HEAVY << " accounts asking again when answered for " << heavyText.size() / 1024 << " KiB stored games on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": " << heavyAsked << " asks, " << heavySent
			  << " sent to them; a user asking now and then answered with his game " << answered << " of " << TRIES << " tries" << std::endl;
	EXPECT_EQ(answered, TRIES);
}

// A fetch that waits for the server's budget holds up no fetch of another account that fits what is left, while the
// budgets stand still, whether the server lacks its bytes or keeps them as the reserve of those who spent little;
// once they refill, it is answered with its game, not refused.
TEST_P(LobbyGamesTest, AFetchThatWaitsForTheServersBudgetHoldsUpNoFetchOfAnotherAccountThatFits)
{
	const struct
	{
		const char* name;
		// The accounts that each fetch a large game first, to take most of what the server may send at once.
		int takers;
		std::size_t waiterText;
		// The waiter fetched his game just before: he spent lately, and leaves the server a reserve.
		bool waiterFetchedBefore;
	} cases[] = {
		{"the server lacks its bytes", 8, LARGE_STORED_TEXT, false},
		{"it keeps the server's reserve", 7, 3 * 1024 * 1024, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		StartServer("velmar");
		m_BudgetSeconds = 0;
		HoldBudgetClock();
		TakeTheServersBudget(c.takers);
		const SFetcher waiter = Fetcher("waiter", PackedLookingText(c.waiterText));
		const SFetcher light = Fetcher("light", PackedLookingText(1024 * 1024));
		if (c.waiterFetchedBefore)
		{
			ASSERT_EQ(GamesSent(Fetch(*waiter.client, waiter.name, waiter.game)), 1u);
		}
		Ask(waiter);
		ASSERT_TRUE(StepUntil([&] { return WaitsForTheBudgets(1); }));
		EXPECT_EQ(GamesSent(Fetch(*light.client, light.name, light.game)), 1u) << "answered while the budgets stand still";
		EXPECT_EQ(waiter.client->GetCommandCount(), 0u) << "the waiting fetch is not refused";
		ASSERT_TRUE(StepUntil([&] {
			if (WaitsForTheBudgets(1))
				++m_BudgetSeconds;
			return waiter.client->GetCommandCount() > 0;
		}, LARGE_ANSWER_SECONDS));
		Settle();
		EXPECT_EQ(GamesSent(waiter.client->GetCommands()), 1u) << "answered with his game once the budgets refilled";
		EXPECT_LE(m_BudgetSeconds.load(), 1) << "answered as soon as his fetch fits";
	}
}

// A large fetch that others pass over while they take the server's budget as it refills, a little at a time, is
// not passed over for ever: once fetches of as much as half the server's budget have passed it, those behind it
// wait until it fits. Twenty-four accounts ask for small games again the moment they are answered, each fresh when
// its turn comes again; the budgets refill by a sixteenth of a second at a time.
TEST_P(LobbyGamesTest, ALargeFetchPassedOverBySmallerOnesIsAnsweredWithinFourSecondsOfTheBudgetsRefilling)
{
	HoldBudgetClock();
	constexpr int SMALL = 24;
	constexpr int64_t STEP_MILLISECONDS = 1000 / 16;
	constexpr int64_t BOUND_MILLISECONDS = 4000;
	// Eight large games leave less of what the server may send at once than the large fetch costs.
	TakeTheServersBudget(8);
	const SFetcher large = Fetcher("large", LargeStoredText());
	std::vector<SFetcher> small;
	for (int i = 0; i < SMALL; ++i)
		small.push_back(Fetcher("small" + std::to_string(i), PackedLookingText(1024 * 1024)));
	Ask(large);
	ASSERT_TRUE(StepUntil([&] { return WaitsForTheBudgets(1); }));
	for (const SFetcher& fetcher : small)
		Ask(fetcher);
	std::size_t smallSent = 0;
	ASSERT_TRUE(StepUntil([&] {
		for (const SFetcher& fetcher : small)
		{
			if (fetcher.client->GetCommandCount() == 0)
				continue;
			smallSent += GamesSent(fetcher.client->TakeCommands());
			Ask(fetcher);
		}
		if (large.client->GetCommandCount() > 0 || m_BudgetMilliseconds.load() > 2 * BOUND_MILLISECONDS)
			return true;
		if (WaitsForTheBudgets(SMALL + 1))
			m_BudgetMilliseconds += STEP_MILLISECONDS;
		return false;
	}, LARGE_ANSWER_SECONDS));
	Settle();
	std::cout << SMALL << " accounts asking again when answered for 1 MiB stored games on "
			  << LobbyGamesBackEndName(testing::TestParamInfo<ELobbyGamesBackEnd>(GetParam(), 0)) << ": a waiting " << LARGE_STORED_TEXT / 1e6
			  << " MB fetch answered after " << m_BudgetMilliseconds.load() << " ms of the budgets refilling, " << smallSent << " small games sent meanwhile"
			  << std::endl;
	EXPECT_EQ(GamesSent(large.client->GetCommands()), 1u);
	EXPECT_LE(m_BudgetMilliseconds.load(), BOUND_MILLISECONDS);
	EXPECT_GE(smallSent, static_cast<std::size_t>(SMALL)) << "the small fetches passed it meanwhile";
}
