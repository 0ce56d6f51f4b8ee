// The lobby client against the lobby server program on SQLite, over loopback: the screen logs in as anna and
// a wire client as bert; they chat in the general channel; anna announces a game with a password and hosts it,
// bert finds it in the game list, marked as having a password, and the game's host refuses bert's wrong
// password and takes the right one. Then bert's player (posted on anna's machine) and anna pick countries,
// anna plays: the server launches the game, keeps it as running with the game as it starts, and its
// confirmation starts anna's game.

#include "LobbyClientFixture.h"

#include "LobbyProcess.h"
#include "LobbyWireClient.h"
#include "MemoryWriter.h"
#include "TempDir.h"
#include "UdpPort.h"
#include "chat/ChatLine.h"
#include "core/ByteBuffer.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "frontend/GameSetup.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/SetControllerCommand.h"
#include "lobbyserver/SqliteDatabase.h"
#include "map/Province.h"
#include "metaserver/MetaserverStatements.h"
#include "network/BufferCompression.h"
#include "network/GamePorts.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/GameListCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyMessageCommand.h"
#include "lobbyclient/LobbyDeviceKeys.h"
#include "metaserver/LoginDeviceKeys.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/RequestCommand.h"
#include "metaserver/RequestLoginCommand.h"
#include "script/Keywords.h"
#include "script/Version.h"

#include <chrono>
#include <future>

namespace
{
// Runs one long scenario against a real server process, with anna played through the lobby screen
// and bert through a bare wire client. SetUp writes the server's configuration, adds both accounts
// and waits for its port. Screen, game session and bert's client share the test's thread, so
// nothing of theirs moves unless PumpUntil runs; each step therefore sends something and pumps
// until its effect shows. The steps build on each other: login, chat, announcing, joining,
// launching, and last a look into the server's database.
class LobbyServerEndToEndTest : public CLobbyClientFixture
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(IsUdpPortFree(LOBBY_SERVER_PORT))
			<< "another program holds the lobby server's port " << LOBBY_SERVER_PORT;
		StartLobby(false, true);
		CMemoryWriter version;
		version.Writer().WriteObject(KEYWORD_VERSION, m_Application->GetVersion());
		// The server gets the client's own version, and one channel, GENERAL, which the test later
		// waits for the screen to enter.
		m_Home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "hashcost = least\nchannellist = { channel = { name = \"GENERAL\" } }\n" + version.Bytes());
		for (const char* user : {"anna", "bert"})
		{
			std::string output;
			// The accounts exist before the server starts; anna's password becomes pw-anna and
			// bert's pw-bert, as typed and sent later.
			ASSERT_EQ(CLobbyProcess::Run(m_Home.Str(), {"adduser", user}, std::string("pw-") + user + "\n", output), 0) << output;
		}
		m_Server = std::make_unique<CLobbyProcess>(m_Home.Str(), std::vector<std::string>{});
		ASSERT_EQ(m_Server->WaitForPort(20.0), LOBBY_SERVER_PORT) << m_Server->GetOutput();
	}
	void TearDown() override
	{
		// When SetUp stops at the port check, the front end was never started and there is no
		// application. Otherwise the sessions and the server go before the front end and the
		// databases they work with.
		if (m_Application)
			m_Application->SetSession(nullptr);
		m_Bert.reset();
		m_Server.reset();
		CLobbyClientFixture::TearDown();
		DestroyGameDatabases();
	}

	// Frames of the front end, the sessions' work and bert's mail until done; false after 20 seconds.
	bool PumpUntil(const std::function<bool()>& done)
	{
		const auto start = std::chrono::steady_clock::now();
		while (!done())
		{
			// The condition is asked once more at the deadline, so one fulfilled since the loop's
			// own test still counts.
			if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20))
				return done();
			Frame(0.001);
			m_Application->UpdateSessions();
			if (m_Bert)
				m_Bert->Pump();
			// The pause leaves time to the server's process and to a joining thread between
			// rounds.
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return true;
	}
	template <class T>
	std::vector<const T*> BertGot() const
	{
		return CommandsOf<T>(m_Bert->GetCommands());
	}
	// Bert logged in over a connection of his own; his user number.
	uint32_t LogInBert()
	{
		// The client is stored before the first pump, because PumpUntil drives bert's connection
		// only through m_Bert.
		m_Bert = std::make_unique<CLobbyWireClient>();
		m_Bert->Connect(LOBBY_SERVER_PORT);
		EXPECT_TRUE(PumpUntil([&] { return m_Bert->IsAdmitted(); }));
		m_Bert->Send(CRequestLoginCommand("bert", "pw-bert", CObjectRef()));
		EXPECT_TRUE(PumpUntil([&] { return !BertGot<CLoginResponseCommand>().empty(); }));
		// Without an answer the user number is 0, and the failed expectation above has already
		// been recorded.
		return BertGot<CLoginResponseCommand>().empty() ? 0 : BertGot<CLoginResponseCommand>().front()->GetUserId();
	}
	// The state a machine of the lobby's game ends in when it joins the hosted game with that password.
	int32_t JoinHostedGame(const CLobbyGame& game, const std::string& password)
	{
		CGameInfo record("LobbySession", "", GetSetupSessionPort(), game.GetName(), game.GetAddress(), 7, BASIC_TYPE_CLIENT, 1,
			m_Application->GetVersion());
		record.SetJoinPassword(MD5HexDigest(password));
		// The host answers only while this thread pumps, so the join runs on a thread of its own,
		// with its own copy of the record. The async policy is needed: a deferred task would never
		// report ready below. The session ends with the lambda, so the guest is gone again when
		// the state is returned.
		std::future<int32_t> joined = std::async(std::launch::async, [record] {
			CSession session(record);
			session.Connect(0);
			return session.GetState();
		});
		// A wait of zero seconds only asks whether the thread is done and never holds up the host.
		PumpUntil([&] { return joined.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
		return joined.get();
	}
	std::vector<std::string> ChatRows() const
	{
		std::vector<std::string> rows;
		for (CWindowHandle* row : m_Screen->GetChannelHandler()->GetChatWindow().GetChatList()->GetRows())
			rows.push_back(GetLobbyText(*row, "ChatMemberText"));
		return rows;
	}
	bool ChatHas(const std::string& text) const
	{
		for (const std::string& row : ChatRows())
		{
			// A part of the row is enough, as a row can hold more than the words looked for.
			if (row.find(text) != std::string::npos)
				return true;
		}
		return false;
	}

	// A province of the country, for a click in the game-setup screen.
	static CProvince& ProvinceOf(const char* tag)
	{
		// The capital stands for the country, so the tag must belong to a country whose capital is
		// on the loaded map.
		const CCountry* country = CountryDatabase::GetInstance()->FindTag(tag).GetCountry();
		return *CGameState::GetInstance()->FindProvince(country->GetCapital());
	}
	// The server's database, read beside the running server.
	std::unique_ptr<CSqliteDatabase> OpenServerDatabase() const
	{
		return std::make_unique<CSqliteDatabase>(CLobbyProcess::ServerFolder(m_Home.Str()) + "/" + CSqliteDatabase::FILE_NAME, "velmar");
	}

	// Declared first and so destroyed last: the folder outlives the server that keeps its database
	// in it.
	CTempDir m_Home;
	std::unique_ptr<CLobbyProcess> m_Server;
	std::unique_ptr<CLobbyWireClient> m_Bert;
};
}

TEST_F(LobbyServerEndToEndTest, TwoPlayersLogInChatJoinAGameWithItsPasswordAndTheServerLaunchesIt)
{
	TypeLogin("anna", "pw-anna");
	ASSERT_TRUE(PumpUntil([&] { return ResultText() == Localise("Login Successfull"); }))
		<< ResultText() << " connecting " << m_Screen->IsConnecting() << " state "
		<< (m_Screen->GetLobbySession() ? m_Screen->GetLobbySession()->GetState() : -1) << " handler "
		<< (m_Screen->GetLoginHandler() ? m_Screen->GetLoginHandler()->GetResult() : -1) << "\n" << m_Server->GetOutput();
	// The offline preview also logs in, so this makes sure a server gave the answer.
	EXPECT_FALSE(m_Screen->IsOffline());
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "anna").size(), CLoginDeviceKeys::KEY_LENGTH) << "the server's device key kept in the user folder";
	// Anna is in the channel before bert enters, so that the notice of his joining can reach her
	// chat.
	ASSERT_TRUE(PumpUntil([&] { return m_Screen->GetChannelHandler()->GetCurrentChannel() == "GENERAL"; }));

	const uint32_t bert = LogInBert();
	CObjectRef handler;
	handler.SetPair(CHANNEL_HANDLER_ID);
	m_Bert->Send(CJoinChannelCommand("GENERAL", bert, "", "bert", "pw-bert", handler));
	EXPECT_TRUE(PumpUntil([&] { return ChatHas(Localise1("USER_JOINED_CHANNEL", "NAME", "bert")); }));
	// The hex escape ends at the W, which is no hex digit; the check below looks only for the
	// words after it.
	m_Bert->Send(CLobbyMessageCommand("\xA7Whi anna", bert, "bert", "pw-bert"));
	EXPECT_TRUE(PumpUntil([&] { return ChatHas("hi anna"); }));
	SetLobbyEditText(m_Screen->GetChannelHandler()->GetChatWindow().GetWindow(), "ChatWindowEditBox", "hello bert");
	m_Screen->GetChannelHandler()->GetChatWindow().Send();
	EXPECT_TRUE(PumpUntil([&] {
		for (const CDistributeChatCommand* chat : BertGot<CDistributeChatCommand>())
		{
			if (chat->GetLine() != nullptr && chat->GetLine()->GetText().find("hello bert") != std::string::npos)
				return true;
		}
		return false;
	}));

	m_Screen->OpenCreateGame();
	CWindowHandle& dialog = Window(CMetaserverScreen::WINDOW_CREATE_GAME);
	auto* usePassword = dynamic_cast<CCheckBox*>(dialog.GetWindow()->Find(GUI_KIND_CHECKBOX, "UsePasswordCheckBox"));
	ASSERT_NE(usePassword, nullptr);
	// The password typed below belongs to a game announced with this box checked.
	usePassword->Check();
	SetLobbyEditText(dialog, "HostPassEditBox", "secret");
	m_Screen->AnnounceGame();
	ASSERT_TRUE(PumpUntil([&] { return m_Application->GetSession() != nullptr; })) << "the server confirms, anna hosts";
	EXPECT_TRUE(m_Idler->GetNetworkGameSettings().IsHost());

	// Bert's earlier commands are cleared, so the first game list found below answers this
	// request.
	m_Bert->TakeCommands();
	m_Bert->Send(CRequestCommand(REQUEST_ANNOUNCED_GAMES, "bert", "pw-bert"));
	ASSERT_TRUE(PumpUntil([&] { return !BertGot<CGameListCommand>().empty(); }));
	const CLobbyGame* listed = nullptr;
	for (const CLobbyGame* game : BertGot<CGameListCommand>().front()->GetGames())
		listed = game->GetName() == "anna's Game" ? game : listed;
	// The game found belongs to the list command that bert's client holds, so his commands are not
	// taken again while it is in use.
	ASSERT_NE(listed, nullptr);
	EXPECT_EQ(listed->GetPassword(), LOBBY_GAME_PASSWORD_MARK) << "the list tells only that there is one";
	EXPECT_EQ(listed->GetStatus(), LOBBY_GAME_NEW);

	EXPECT_EQ(JoinHostedGame(*listed, "wrong"), SESSION_STATE_BAD_PASSWORD);
	const int32_t state = JoinHostedGame(*listed, "secret");
	// The state is read as soon as Connect returns, when the joined session may still be
	// synchronizing.
	EXPECT_TRUE(state == SESSION_STATE_CONNECTED || state == SESSION_STATE_SYNCHRONIZING) << state;

	CGameSetup* setup = m_Idler->GetGameSetup();
	ASSERT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP);
	CSession* game = m_Application->GetSession();
	// The session that joined with the right password has ended, so bert's player is posted here
	// as number 2, and the next command gives that player GBR.
	game->PostCommand(new CAddPlayerCommand("bert", 2, true));
	game->PostCommand(new CSetControllerCommand(CountryDatabase::GetInstance()->FindTag("GBR"), CCountryTag(), 2));
	setup->OnProvinceClicked(ProvinceOf("FRA"));
	// Posted commands take effect only as the session is updated, so the start problem is pumped
	// away rather than checked at once.
	ASSERT_TRUE(PumpUntil([&] { return setup->GetStartProblem().empty(); })) << setup->GetStartProblem();
	EXPECT_EQ(CGameState::GetInstance()->GetPlayers().GetCount(), 2);

	setup->Play();
	// Play alone is not enough: the start request appears only after the server's answer has been
	// pumped in.
	ASSERT_TRUE(PumpUntil([&] { return m_Idler->IsStartRequested(); })) << "the server's confirmation starts the game\n" << m_Server->GetOutput();
	const auto* hosted = dynamic_cast<const CLobbyGame*>(m_Screen->GetLobbySession()->GetHostedGameRecord());
	ASSERT_NE(hosted, nullptr);
	std::unique_ptr<CSqliteDatabase> database = OpenServerDatabase();
	// The identity in the hosted game's record is the key for both queries, which ties the rows to
	// this very game.
	const CQueryResult created = database->Query(STATEMENT_CREATED_GAME_BY_ID, {hosted->GetIdentity()});
	ASSERT_EQ(created.GetRows().size(), 1u);
	EXPECT_EQ(created.GetCell(0, 3), "RUNNING_LOBBY") << "running, while its creator is in the lobby";
	const CQueryResult stored = database->Query(STATEMENT_STORED_GAME_BY_ID, {hosted->GetIdentity()});
	ASSERT_EQ(stored.GetRows().size(), 1u) << "the server keeps the game as it started";
	CByteBuffer packed;
	// The stored cell is base64 text around a compressed save, so it is decoded first and unpacked
	// second.
	ASSERT_TRUE(packed.AppendBase64(stored.GetCell(0, 1)));
	CByteBuffer save;
	ASSERT_TRUE(DecompressBuffer(packed, save));
	const std::string text(save.GetData(), save.GetData() + save.GetSize());
	// Searching backwards from position 0 can match only at the very start, so this tests that the
	// save begins with its date.
	EXPECT_EQ(text.rfind("date=", 0), 0u) << "the save of the game as it starts";
	EXPECT_NE(text.find("player=\"FRA\""), std::string::npos) << "as its host chose";
}
