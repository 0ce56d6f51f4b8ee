/*
 * Checks the lobby commands from both ends: what they put on the wire and what they do when
 * executed. Commands are written in text and binary form, read back through the command registry
 * and compared by writing them again, while hand-written text shows how the reader treats odd
 * input. Executed replies find their receivers by id, and recording handlers note each call as a
 * string. Both registries are shared state, so the fixture rebuilds them for each test.
 */
#include "MetaserverTestHandler.h"
#include "MetaserverTestSupport.h"
#include "chat/ChatLine.h"
#include "core/ByteBuffer.h"
#include "metaserver/AllUserListCommand.h"
#include "metaserver/AnnounceCommand.h"
#include "metaserver/AnnounceDoneCommand.h"
#include "metaserver/BanUserCommand.h"
#include "metaserver/ChangeOwnerCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/ChannelUserListCommand.h"
#include "metaserver/ChatUsersChangeCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/FindUserCommand.h"
#include "metaserver/FindUserResponseCommand.h"
#include "metaserver/GameLaunchedCommand.h"
#include "metaserver/JoinGameCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LaunchCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverCommands.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MotdCommand.h"
#include "metaserver/RemoveGameCommand.h"
#include "metaserver/RequestCommand.h"
#include "metaserver/RequestGameCommand.h"
#include "metaserver/RequestLoginCommand.h"
#include "metaserver/RequestStartOwnCommand.h"
#include "metaserver/RequestUsersGamesCommand.h"
#include "metaserver/SendGameCommand.h"
#include "metaserver/StartOwnCommand.h"
#include "metaserver/UpdateGameCommand.h"
#include "metaserver/UpdateGameStatusCommand.h"
#include "network/CommandRegistry.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

namespace
{
	class LobbyCommandFormsTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The ids are shut down before they are set up, so handlers can register under the
			// same fixed ids in each test, whatever ran earlier.
			ShutdownIds();
			InitIds(0, 1);
			CommandRegistryDeleteAll();
			RegisterMetaserverCommands();
		}
		void TearDown() override
		{
			CommandRegistryDeleteAll();
			ShutdownIds();
		}

		// Builds a reference from the id pair alone; no object needs to exist under it. That
		// allows login commands to be written without a handler, and one to be aimed at an id
		// nobody holds.
		static CObjectRef Handler(const CIdPair& pair)
		{
			CObjectRef reference;
			reference.SetPair(pair);
			return reference;
		}
	};

	// A game as a client announces it, with a player and a stored game.
	CLobbyGame TestGame()
	{
		// "anna" is only the creator here: the user list stays empty until a test calls `AddUser`,
		// as is done for `played`.
		CLobbyGame game(LOBBY_GAME_TOURNAMENT, 5, 1638, "Conquest", "anna", true, "pw", CDateTimeFields{2013, 2, 5, 9, 7});
		game.SetIdentity(42);
		game.SetGame(std::make_unique<CByteBuffer>("saved", 5));
		return game;
	}

	std::vector<std::unique_ptr<CLobbyUserInfo>> TwoUsers()
	{
		std::vector<std::unique_ptr<CLobbyUserInfo>> users;
		users.push_back(std::make_unique<CLobbyUserInfo>("anna", 1, 2, true, false));
		// The default-made user has an empty name, so the lists also carry an entry without
		// content. A handler records the pair as "anna;;".
		users.push_back(std::make_unique<CLobbyUserInfo>());
		return users;
	}
}

// Commands are compared by their written form: write, read, write again, and both texts must
// match. A member that is never written would go unnoticed here; the exact texts are pinned in
// `TextForms`.
TEST_F(LobbyCommandFormsTest, EveryCommandReadsBackAsItWasWritten)
{
	std::vector<std::unique_ptr<CMetaserverChannel>> channels;
	channels.push_back(std::make_unique<CMetaserverChannel>("GENERAL", 1, false));
	std::vector<std::unique_ptr<CCommand>> commands;
	commands.push_back(std::make_unique<CRequestLoginCommand>("anna", "secret", Handler({28, 40})));
	commands.push_back(std::make_unique<CLoginResponseCommand>(6, Handler({28, 40}), 0, 0, 17, 2));
	auto slowed = std::make_unique<CLoginResponseCommand>(7, Handler({28, 40}), 0, 0, 0, 0);
	// The wait is no constructor argument, so this second login response is needed to cover the
	// form that carries one.
	slowed->SetRetrySeconds(32);
	commands.push_back(std::move(slowed));
	commands.push_back(std::make_unique<CLogoutCommand>("anna", "secret"));
	commands.push_back(std::make_unique<CKeepAliveCommand>("anna", "secret"));
	commands.push_back(std::make_unique<CRequestCommand>(REQUEST_LADDER, "anna", "secret"));
	commands.push_back(std::make_unique<CChannelListReplyCommand>(0, 0, std::move(channels)));
	// An empty channel list is a case of its own beside the filled one above, since a list may be
	// written differently when it has no entries.
	commands.push_back(std::make_unique<CChannelListReplyCommand>(0, 0, std::vector<std::unique_ptr<CMetaserverChannel>>{}));
	commands.push_back(std::make_unique<CChannelUserListCommand>(Handler(CHANNEL_HANDLER_ID), std::vector<std::string>{"anna", "bert"}, "GENERAL", 0, 0));
	commands.push_back(std::make_unique<CJoinChannelCommand>("GENERAL", 17, "pw", "anna", "secret", Handler(CHANNEL_HANDLER_ID)));
	commands.push_back(std::make_unique<CLobbyMessageCommand>("/join x", 17, "anna", "secret"));
	// The text holds bytes above 127, which must pass through both forms unchanged.
	commands.push_back(std::make_unique<CDistributeChatCommand>(0, 0, "\xA7Yanna\xA7W: hi", true));
	commands.push_back(std::make_unique<CChatUsersChangeCommand>(false, "anna", "GENERAL", 0, 0));
	commands.push_back(std::make_unique<CAllUserListCommand>(0, 0, TwoUsers(), USER_LIST_LADDER));
	commands.push_back(std::make_unique<CFindUserCommand>("bert", CFindUserCommand::TYPE_LADDER, "anna", "secret"));
	commands.push_back(std::make_unique<CFindUserResponseCommand>(CLobbyUserInfo("bert", 2, 0, false, true), 0, 0, 1));
	commands.push_back(std::make_unique<CBanUserCommand>("bert", true, "anna", "secret"));
	// The line break inside the text must survive as well, although the text form itself is made
	// of lines.
	commands.push_back(std::make_unique<CMotdCommand>("Welcome\nto the lobby", 0, 0));
	const CByteBuffer savedGame("a saved game", 12);
	CLobbyGame played = TestGame();
	played.AddUser("anna");
	played.AddUser("bert");
	commands.push_back(std::make_unique<CAnnounceCommand>(TestGame(), false, "anna", "secret"));
	commands.push_back(std::make_unique<CAnnounceDoneCommand>(played, 0, 0));
	commands.push_back(std::make_unique<CRemoveGameCommand>("anna", "anna", "secret"));
	commands.push_back(std::make_unique<CJoinGameCommand>("anna", "pw", false, "bert", "secret"));
	commands.push_back(std::make_unique<CLaunchCommand>(42, &savedGame, "anna", "secret"));
	// Without a saved game the command leaves its key out, so both the long and the short form are
	// read back.
	commands.push_back(std::make_unique<CLaunchCommand>(42, nullptr, "anna", "secret"));
	commands.push_back(std::make_unique<CGameLaunchedCommand>(0, 0));
	commands.push_back(std::make_unique<CUpdateGameStatusCommand>(LOBBY_GAME_FINNISHED, 42, "anna", std::vector<std::string>{"bert", "cora"}, "anna", "secret"));
	// An empty winner and an empty user list cover the status change that names nobody.
	commands.push_back(std::make_unique<CUpdateGameStatusCommand>(LOBBY_GAME_SAVED, 42, "", std::vector<std::string>{}, "anna", "secret"));
	commands.push_back(std::make_unique<CRequestStartOwnCommand>(TestGame(), "anna", "secret"));
	commands.push_back(std::make_unique<CStartOwnCommand>(TestGame(), 0, 0));
	commands.push_back(std::make_unique<CChangeOwnerCommand>("bert", 42, "anna", "secret"));
	commands.push_back(std::make_unique<CRequestUsersGamesCommand>("bert", "anna", "secret"));
	commands.push_back(std::make_unique<CRequestGameCommand>(TestGame(), "anna", "secret"));
	commands.push_back(std::make_unique<CSendGameCommand>(played, 0, 0));
	for (const auto& command : commands)
	{
		for (bool binary : {false, true})
		{
			const std::string written = WrittenCommand(*command, binary);
			const std::unique_ptr<CCommand> read = ReadCommandFrom(written, binary, "METASESSION");
			// Stops the test on a null result, because the lines below dereference it.
			ASSERT_NE(read, nullptr) << written;
			EXPECT_EQ(WrittenCommand(*read, binary), written);
			// The clone is taken from the command that was read, under another source name; its
			// written form must not change with that name.
			const std::unique_ptr<CCommand> clone(read->Clone("copy"));
			EXPECT_EQ(WrittenCommand(*clone, binary), written) << "a copy carries every member";
			// Commands built with a password write a digest of it instead; commands without one
			// pass this check trivially.
			EXPECT_EQ(written.find("secret"), std::string::npos) << "no plain password travels";
		}
	}
}

TEST_F(LobbyCommandFormsTest, TextForms)
{
	// The pair {28, 40} is type first, id second, but the block writes `id` before `type`. The
	// password appears as 32 hex digits.
	EXPECT_EQ(WrittenCommand(CRequestLoginCommand("anna", "secret", Handler({28, 40})), false),
		"requestlogin=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nname=\"anna\"\n"
		"password=\"5eb65d433a752f20d1da4eb86c784c8a\"\nloginclient=\n{\n\tid=40\n\ttype=28\n}\n}\n");
	// No retry wait was set, so no `time` key is written; a reader takes its absence as 0.
	EXPECT_EQ(WrittenCommand(CLoginResponseCommand(1, Handler({28, 40}), 0, 0, 17, 2), false),
		"loginresponce=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nloginclient=\n{\n\tid=40\n\ttype=28\n}\n"
		"loginresult=1\nuser=17\ntype=2\n}\n");
	// The kind of chat line is not a value but the key of the nested block, here
	// `standardchatmessage`. The closing `type` is the command's boolean argument, written as yes
	// or no.
	EXPECT_EQ(WrittenCommand(CDistributeChatCommand(0, 0, "hi", false), false),
		"distributechat=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nstandardchatmessage=\n{\n\tmessage=\"hi\"\n}\n"
		"type=no\n}\n");
	EXPECT_EQ(WrittenCommand(CBanUserCommand("bert", true, "anna", "secret"), false),
		"banuser=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nverifieduser=\"anna\"\n"
		"verifiedpass=\"5eb65d433a752f20d1da4eb86c784c8a\"\nuser=\"bert\"\ntype=yes\n}\n")
		<< "a ban carries its sender's user fields: only an administrator may ban";
	EXPECT_EQ(WrittenCommand(CLaunchCommand(42, nullptr, "anna", "secret"), false),
		"launch=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nverifieduser=\"anna\"\n"
		"verifiedpass=\"5eb65d433a752f20d1da4eb86c784c8a\"\nidentity=42\n}\n")
		<< "the game's id follows the command's identity under the same key";
	// `LOBBY_GAME_FINNISHED` goes out as the digit 2. The user list writes its names bare, without
	// quotes, and closes on the line of the last name.
	EXPECT_EQ(WrittenCommand(CUpdateGameStatusCommand(LOBBY_GAME_FINNISHED, 42, "anna", {"bert"}, "anna", "secret"), false),
		"updategamestatus=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\nverifieduser=\"anna\"\n"
		"verifiedpass=\"5eb65d433a752f20d1da4eb86c784c8a\"\nstatus=2\nidentity=42\nwinner=\"anna\"\nuserslist=\n{\nbert }\n}\n");
}

TEST_F(LobbyCommandFormsTest, ReadingKeepsToTheWireRules)
{
	// Fixes the text form and the source name, so each case below is just its input. The commands
	// are then cast statically: the leading key decides the type, and a changed key would make the
	// cast invalid.
	const auto read = [](const std::string& text) { return ReadCommandFrom(text, false, "METASESSION"); };
	// Only the first digit counts: 15 gives 1, and 2x gives 2 with the rest dropped.
	const auto answer = read("loginresponce = { loginresult = 15 type = 2x }");
	EXPECT_EQ(static_cast<CLoginResponseCommand&>(*answer).GetResult(), 1) << "one digit travels";
	EXPECT_EQ(static_cast<CLoginResponseCommand&>(*answer).GetUserType(), 2);
	EXPECT_EQ(static_cast<CLoginResponseCommand&>(*answer).GetRetrySeconds(), 0);
	// 999999 seconds is cut down to 3600 instead of being refused.
	const auto slowed = read("loginresponce = { loginresult = 7 time = 999999 }");
	EXPECT_EQ(static_cast<CLoginResponseCommand&>(*slowed).GetRetrySeconds(), 3600) << "a wait is at most an hour";

	const auto chat = read("distributechat = { chatmessage = { message = \"x\" } type = yes }");
	EXPECT_EQ(static_cast<CDistributeChatCommand&>(*chat).GetLine(), nullptr) << "a key that names no line kind keeps no line";
	const auto personal = read("distributechat = { personalmessage = { message = \"x\" user = \"anna\" } }");
	// The line's text is put together from the sender and the message: "anna" and "x" give "anna>
	// x".
	EXPECT_EQ(static_cast<CDistributeChatCommand&>(*personal).GetLine()->GetText(), "anna> x");

	// 600 letters go in and 500 come out; the command is still accepted.
	const auto message = read("message = { chattext = \"" + std::string(600, 'a') + "\" user = 3 }");
	EXPECT_EQ(static_cast<CLobbyMessageCommand&>(*message).GetText().size(), 500u) << "a text is cut to the lobby's limit";

	EXPECT_NE(read("request = { handler = { id = 29 type = 28 } type = 1 }"), nullptr) << "a request's handler is read and ignored";

	// Both `identity` keys set the game's id, so the last one wins: 7, then 42. This is why the
	// writer must put the game's id after the command's own identity, which itself stays 0 on
	// reading.
	const auto launch = read("launch = { identity = 7 identity = 42 }");
	EXPECT_EQ(static_cast<CLaunchCommand&>(*launch).GetGameId(), 42) << "every identity read is the game's id";
	EXPECT_EQ(launch->GetIdentity(), 0u);
	EXPECT_EQ(static_cast<CLaunchCommand&>(*launch).GetSavedGame(), nullptr);
	// In text form a saved game is Base64, so eight characters with padding give back four bytes.
	const auto update = read("updategame = { game = { QUFBQQ== } identity = 3 }");
	ASSERT_NE(static_cast<CUpdateGameCommand&>(*update).GetSavedGame(), nullptr);
	EXPECT_EQ(*static_cast<CUpdateGameCommand&>(*update).GetSavedGame(), CByteBuffer("AAAA", 4));
	EXPECT_EQ(static_cast<CUpdateGameCommand&>(*update).GetGameId(), 3);
	// Status 12 is read as 1, which is `LOBBY_GAME_RUNNING`. The second identity replaces the
	// first even with another key in between.
	const auto status = read("updategamestatus = { identity = 7 status = 12 identity = 9 }");
	EXPECT_EQ(static_cast<CUpdateGameStatusCommand&>(*status).GetStatus(), LOBBY_GAME_RUNNING) << "the status is one digit";
	EXPECT_EQ(static_cast<CUpdateGameStatusCommand&>(*status).GetGameId(), 9);
	EXPECT_EQ(status->GetIdentity(), 0u);
}

TEST_F(LobbyCommandFormsTest, RepliesReachTheirHandlersAndNoClientMaySendThem)
{
	CRecordingHandler login({28, 40});
	CLoginResponseCommand(1, Handler({28, 40}), 0, 0, 17, 2).Execute();
	// No handler is registered under id 41, so this reply is dropped without a record. That leaves
	// two entries below, not three.
	CLoginResponseCommand(1, Handler({28, 41}), 0, 0, 17, 2).Execute();
	CLoginResponseCommand slowed(7, Handler({28, 40}), 0, 0, 0, 0);
	slowed.SetRetrySeconds(8);
	slowed.Execute();
	// The entry lists result, user and type; the wait is added for the slowed reply only, as the
	// first one has none.
	EXPECT_EQ(login.calls, (std::vector<std::string>{"login 1 17 2", "login 7 0 0 wait 8"}));
	// The commands asked are default-built, so the answer comes from the kind of command, not its
	// content: replies are refused, requests and bans let through.
	EXPECT_FALSE(CLoginResponseCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CDistributeChatCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CMotdCommand().IsAllowedFrom(2));
	EXPECT_TRUE(CRequestCommand().IsAllowedFrom(2));
	EXPECT_TRUE(CBanUserCommand().IsAllowedFrom(2));

	CRecordingHandler hosting(HOSTING_HANDLER_ID);
	CRecordingHandler setup(GAME_LAUNCHED_HANDLER_ID);
	CRecordingHandler stored(STORED_GAMES_HANDLER_ID);
	CAnnounceDoneCommand(TestGame(), 0, 0).Execute();
	CGameLaunchedCommand(0, 0).Execute();
	// This reply goes to the stored games handler, not to the hosting one, although it carries a
	// game just as the announcement does.
	CStartOwnCommand(TestGame(), 0, 0).Execute();
	EXPECT_EQ(hosting.calls, (std::vector<std::string>{"announced Conquest"}));
	EXPECT_EQ(setup.calls, (std::vector<std::string>{"launched"}));
	EXPECT_EQ(stored.calls, (std::vector<std::string>{"start own Conquest"}));
	EXPECT_FALSE(CAnnounceDoneCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CGameLaunchedCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CStartOwnCommand().IsAllowedFrom(2));
	EXPECT_FALSE(CSendGameCommand().IsAllowedFrom(2));

	CRecordingHandler users(USER_LIST_HANDLER_ID);
	CRecordingHandler ladder(USERS_GAMES_HANDLER_ID);
	CAllUserListCommand(0, 0, TwoUsers(), USER_LIST_ALL).Execute();
	CAllUserListCommand(0, 0, TwoUsers(), USER_LIST_LADDER).Execute();
	// List type 2 is neither of the two known ones, so no handler hears of it. `users` therefore
	// ends with one entry, from the full list.
	CAllUserListCommand(0, 0, TwoUsers(), 2).Execute();
	CFindUserResponseCommand(CLobbyUserInfo("bert", 2, 0, false, true), 0, 0, 1).Execute();
	CSendGameCommand(TestGame(), 0, 0).Execute();
	EXPECT_EQ(users.calls, (std::vector<std::string>{"users anna;;"}));
	// The ladder list, the found user and the sent game share one receiver, so this record also
	// pins their order.
	EXPECT_EQ(ladder.calls, (std::vector<std::string>{"users anna;;", "found bert", "sent Conquest"}));
}
