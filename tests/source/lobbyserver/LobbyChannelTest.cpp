/*
 * Plays lobby clients against a running server over the wire and checks what each one is told
 * about channels, chat, lists and limits. Join, Say and Ask send a command under a user's name and
 * password and let the server work it off. Told then empties a client's queue of received commands
 * into short strings, which an expectation compares as a whole. Since the queue is emptied, a bare
 * call of Told throws away notices a test does not care about, and a later one shows what came
 * since. Some tests also start another server or work on the application behind it directly.
 */
#include "LobbyServerFixture.h"

#include "CapturedLog.h"
#include "chat/ChatLine.h"
#include "chat/ChatRateLimit.h"
#include "core/LogChannels.h"
#include "metaserver/AllUserListCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/ChannelUserListCommand.h"
#include "metaserver/ChatUsersChangeCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/GameListCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/NotConnectedCommand.h"
#include "metaserver/RequestCommand.h"
#include "script/KeywordRegistry.h"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace
{
	// What one client was told, in short: "+anna" a user joined, "-anna" one left, "[anna,bert]" the
	// member list of a channel joined, the chat lines as their text ("!" before a line of the server).
	std::vector<std::string> Told(CLobbyWireClient& client)
	{
		std::vector<std::string> told;
		// TakeCommands leaves the queue empty, so a second call without new traffic gives an empty
		// list. The tests use this to show that nothing was sent.
		for (const auto& command : client.TakeCommands())
		{
			// Both kinds of channel news end in the channel after an @, so bert leaving GENERAL
			// reads "-bert@GENERAL". A command of a kind not named here falls to the last branch
			// and shows as the keyword of its type, so an unexpected one breaks the comparison
			// instead of passing unseen.
			if (const auto* change = dynamic_cast<const CChatUsersChangeCommand*>(command.get()))
				told.push_back((change->HasJoined() ? "+" : "-") + change->GetUser() + "@" + change->GetChannel());
			else if (const auto* list = dynamic_cast<const CChannelUserListCommand*>(command.get()))
			{
				std::string names;
				// The names keep the order in which the server sent them, so comparing the string
				// also checks the order of the members.
				for (const std::string& name : list->GetUsers())
					names += (names.empty() ? "" : ",") + name;
				told.push_back("[" + names + "]@" + list->GetChannel());
			}
			else if (const auto* chat = dynamic_cast<const CDistributeChatCommand*>(command.get()))
				told.push_back((chat->GetFlag() ? "!" : "") + chat->GetLine()->GetText());
			else
				told.push_back(GetKeywordText(command->GetType()));
		}
		return told;
	}

	using CTold = std::vector<std::string>;

	// The helpers build the password as "pw-" and the name, which is what the fixture's players
	// are known by: anna's is "pw-anna". A name passed to them therefore has to be that of a
	// player, and a test of a wrong password builds its command by hand.
	class LobbyChannelTest : public CLobbyServerTest
	{
	protected:
		void SetUp() override
		{
			// GENERAL needs no password and Secret does, so joins with and without one can be
			// tried. Neither states a type, and the channel list requested further down shows both
			// with type 1.
			StartServer("velmar", "channellist = { channel = { name = \"GENERAL\" } channel = { name = \"Secret\" password = \"pw\" } }");
		}
		// Settles before it returns, so Told can be called right after it, for the speaker and for
		// the others in the channel.
		void Say(CLobbyWireClient& client, const std::string& name, uint32_t id, const std::string& text)
		{
			client.Send(CLobbyMessageCommand(text, id, name, "pw-" + name));
			Settle();
		}
		// Without a password an empty one is sent, as a channel without a password expects. The id
		// is passed apart from the name so that a test can send one that belongs to somebody else.
		void Join(CLobbyWireClient& client, const std::string& name, uint32_t id, const std::string& channel, const std::string& password = "")
		{
			client.Send(CJoinChannelCommand(channel, id, password, name, "pw-" + name, CObjectRef()));
			Settle();
		}
		// Expects an answer, and expects the client's queue to be empty beforehand: a command left
		// in it would end the wait before the reply is there and would be returned along with it.
		std::vector<std::unique_ptr<CCommand>> Ask(CLobbyWireClient& client, const std::string& name, int32_t type)
		{
			client.Send(CRequestCommand(type, name, "pw-" + name));
			StepUntil([&] { return client.GetCommandCount() > 0; });
			// The wait ends at the first command. Settling once more lets a surplus one arrive
			// too, so that a check for exactly one reply means something.
			Settle();
			return client.TakeCommands();
		}
	};
}

TEST_F(LobbyChannelTest, JoiningTellsTheMembersAndTheJoinerGetsTheList)
{
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	Join(anna, "anna", annaId, "GENERAL");
	// The joiner is a member by the time the notice goes out, so she gets her own "+" and then the
	// list with herself in it.
	EXPECT_EQ(Told(anna), (CTold{"+anna@GENERAL", "[anna]@GENERAL"}));
	Join(bert, "bert", bertId, "GENERAL");
	EXPECT_EQ(Told(anna), (CTold{"+bert@GENERAL"}));
	EXPECT_EQ(Told(bert), (CTold{"+bert@GENERAL", "[anna,bert]@GENERAL"}));
	Join(bert, "bert", bertId, "GENERAL");
	EXPECT_EQ(Told(bert), CTold{}) << "joining the channel he is in sends nothing";

	// Channel passwords are compared with their case: "PW" does not open what "pw" opens. The
	// refusal leaves bert in GENERAL, as the "-bert@GENERAL" of the next join shows.
	Join(bert, "bert", bertId, "Secret", "PW");
	EXPECT_EQ(Told(bert), (CTold{"!Bad password, very bad."}));
	Join(bert, "bert", bertId, "Secret", "pw");
	// The new channel is entered before the old one is left, hence the order of the three. Anna is
	// a member of GENERAL alone and hears just of his leaving.
	EXPECT_EQ(Told(bert), (CTold{"+bert@Secret", "[bert]@Secret", "-bert@GENERAL"}));
	EXPECT_EQ(Told(anna), (CTold{"-bert@GENERAL"}));
	// The name and password are bert's but the id is anna's. Were the command obeyed, anna would
	// see "+bert@GENERAL", since she is still in that channel.
	Join(bert, "bert", annaId, "GENERAL");
	EXPECT_EQ(Told(anna), CTold{}) << "another user's id moves nobody";
}

TEST_F(LobbyChannelTest, LinesReachEveryMemberOnceAndSlashCommandsOnlyTheSender)
{
	uint32_t ids[3] = {};
	CLobbyWireClient& anna = Player("anna", &ids[0]);
	CLobbyWireClient& bert = Player("bert", &ids[1]);
	CLobbyWireClient& cora = Player("cora", &ids[2]);
	Join(anna, "anna", ids[0], "GENERAL");
	Join(bert, "bert", ids[1], "GENERAL");
	// Throws away the notices of the two joins, so that the chat lines stand alone in the
	// comparisons below.
	Told(anna);
	Told(bert);
	// The blanks at both ends are cut off, and the line comes back to its speaker in the same form
	// as the others get it.
	Say(anna, "anna", ids[0], "  hello all  ");
	EXPECT_EQ(Told(anna), (CTold{"\xA7Yanna\xA7W: hello all"}));
	EXPECT_EQ(Told(bert), (CTold{"\xA7Yanna\xA7W: hello all"}));
	// "/JOIN" in capitals is refused even with a channel and password that are right; the test of
	// the join command below shows "/join", "/Join", "/j" and "/J" accepted.
	for (const char* text : {"/x", "/JOIN Secret pw", "/kick bert"})
	{
		Say(bert, "bert", ids[1], text);
		EXPECT_EQ(Told(bert), (CTold{"!Illegal Command!"})) << text;
		EXPECT_EQ(Told(anna), CTold{}) << text;
	}
	// This text begins with a colour mark and not with a slash, so it is said in the channel and
	// not taken for a command, although a slash comes first once the mark is gone.
	Say(bert, "bert", ids[1], "\xA7W/x \xA7Rred");
	EXPECT_EQ(Told(anna), (CTold{"\xA7Ybert\xA7W: /x Rred"})) << "the client's white before a typed text goes, other codes lose their mark";
	Told(bert);
	// Cora has joined no channel, so even the bad command gets no "Illegal Command!" back. The
	// exact list expected of bert below shows as well that her line did not reach him.
	Say(cora, "cora", ids[2], "anyone?");
	Say(cora, "cora", ids[2], "/x");
	EXPECT_EQ(Told(cora), CTold{}) << "without a channel nothing is said";
	// The limit counts the typed text alone: the name put before it comes on top of the 500 bytes.
	Say(anna, "anna", ids[0], std::string(600, 'a'));
	EXPECT_EQ(Told(bert), (CTold{"\xA7Yanna\xA7W: " + std::string(500, 'a')})) << "a text is cut to 500 bytes";
}

TEST_F(LobbyChannelTest, SlashJoinMakesAChannelWithoutPasswordOrJoinsWithOne)
{
	uint32_t ids[2] = {};
	CLobbyWireClient& cora = Player("cora", &ids[0]);
	CLobbyWireClient& dave = Player("dave", &ids[1]);
	// No channel x exists yet, so the command makes one. The word after the name is not kept as
	// its password.
	Say(cora, "cora", ids[0], "/join x pw");
	EXPECT_EQ(Told(cora), (CTold{"+cora@x", "[cora]@x"}));
	const CMetaserverChannel* made = m_Server->GetApplication().FindChannel("x");
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetType(), CMetaserverChannel::TYPE_USER);
	EXPECT_EQ(made->GetPassword(), "");
	// The password is compared for a channel without one too, so giving "pw" is refused where
	// giving none, as in the next command, gets him in.
	Say(dave, "dave", ids[1], "/j x pw");
	EXPECT_EQ(Told(dave), (CTold{"!Bad password, very bad."}));
	Say(dave, "dave", ids[1], "/J x");
	EXPECT_EQ(Told(dave), (CTold{"+dave@x", "[cora,dave]@x"}));
	Say(dave, "dave", ids[1], "/Join Secret pw");
	EXPECT_EQ(Told(dave), (CTold{"+dave@Secret", "[dave]@Secret", "-dave@x"}));
	// Cora sees dave come and go, and nothing of the attempt that was refused.
	EXPECT_EQ(Told(cora), (CTold{"+dave@x", "-dave@x"}));
}

TEST_F(LobbyChannelTest, NameUsedFromAnotherConnectionDoesNothing)
{
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	Join(anna, "anna", annaId, "GENERAL");
	Told(anna);
	CLobbyWireClient& eve = Player("eve");
	// The first password is anna's real one, so what stops these commands is that they come over
	// eve's connection. Eve gets no answer in either case, not even a refusal.
	for (const char* password : {"pw-anna", "wrong"})
	{
		eve.Send(CLobbyMessageCommand("hi", annaId, "anna", password));
		eve.Send(CRequestCommand(REQUEST_CHANNELS, "anna", password));
		Settle();
		EXPECT_EQ(Told(eve), CTold{}) << password;
		// A speaker gets her own lines back, so a line accepted in anna's name would show up here.
		EXPECT_EQ(Told(anna), CTold{}) << password;
	}
	// Over the user's own connection the same mistake is answered. The reply is none of the chat
	// commands, so Told gives it by its keyword.
	anna.Send(CRequestCommand(REQUEST_CHANNELS, "anna", "wrong"));
	StepUntil([&] { return anna.GetCommandCount() > 0; });
	EXPECT_EQ(Told(anna), (CTold{"notconnected"})) << "a wrong password from his own connection";
}

TEST_F(LobbyChannelTest, RequestsForChannelsGamesAndUsers)
{
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	AddAccount("bert", "x", "administrator");
	AddAccount("cora", "x", "kestrun");
	// "admin" is not the name of a type, "administrator" is: the user list below gives dave type 0
	// like anna, bert type 2 and cora type 1.
	AddAccount("dave", "x", "admin");
	Database().Query(STATEMENT_SET_USER_STATUS, {"ban", "cora"});

	const auto channels = Ask(anna, "anna", REQUEST_CHANNELS);
	ASSERT_EQ(CommandsOf<CChannelListReplyCommand>(channels).size(), 1u);
	std::vector<std::string> listed;
	// CommandsOf gives plain pointers to commands that the vector from Ask still owns, so that
	// vector has to live as long as they are used.
	for (const CMetaserverChannel* channel : CommandsOf<CChannelListReplyCommand>(channels).front()->GetChannels())
		listed.push_back(channel->GetName() + ":" + std::to_string(channel->GetType()) + ":" + channel->GetPassword());
	EXPECT_EQ(listed, (std::vector<std::string>{"GENERAL:1:", "Secret:1:"})) << "no channel password leaves the server";

	const auto none = Ask(anna, "anna", REQUEST_ANNOUNCED_GAMES);
	ASSERT_EQ(CommandsOf<CGameListCommand>(none).size(), 1u);
	EXPECT_TRUE(CommandsOf<CGameListCommand>(none).front()->GetGames().empty());
	// The application takes over the game, and the next request for announced games lists it; the
	// one before it got a reply with an empty list, not silence.
	m_Server->GetApplication().AddGame(std::make_unique<CLobbyGame>(1, 0, 1638, "Conquest", "bert", false, "", CDateTimeFields{}));
	const auto one = Ask(anna, "anna", REQUEST_ANNOUNCED_GAMES);
	ASSERT_EQ(CommandsOf<CGameListCommand>(one).front()->GetGames().size(), 1u);
	EXPECT_EQ(CommandsOf<CGameListCommand>(one).front()->GetGames()[0]->GetName(), "Conquest");
	EXPECT_EQ(CommandsOf<CGameListCommand>(one).front()->GetListType(), GAME_LIST_ANNOUNCED);

	const auto users = Ask(anna, "anna", REQUEST_ALL_USERS);
	ASSERT_EQ(CommandsOf<CAllUserListCommand>(users).size(), 1u);
	std::vector<std::string> rows;
	for (const CLobbyUserInfo* user : CommandsOf<CAllUserListCommand>(users).front()->GetUsers())
		rows.push_back(user->GetName() + ":" + std::to_string(user->GetType()) + (user->IsBanned() ? ":banned" : "") + (user->IsLoggedIn() ? ":in" : ""));
	EXPECT_EQ(rows, (std::vector<std::string>{"anna:0:in", "bert:2", "cora:1:banned", "dave:0"}));
	EXPECT_EQ(CommandsOf<CAllUserListCommand>(users).front()->GetListType(), USER_LIST_ALL);
	// Sent by hand because Ask would wait for a reply that is not coming.
	anna.Send(CRequestCommand(7, "anna", "pw-anna"));
	Settle();
	EXPECT_EQ(anna.GetCommandCount(), 0u) << "an unknown kind of request is not answered";
}

TEST_F(LobbyChannelTest, StoredGamesAndGamesPlayed)
{
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	// The four games get the ids 1 to 4 in this order, and the status changes below go by those
	// ids: Kept is saved, Cup and Friendly are finished, Open stays as created.
	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"Open", "anna", 0, "", "2013-02-05 09:07", "VELMAR_NORMAL"});
	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"Kept", "anna", 1, "pw", "2013-02-06 10:00", "VELMAR_NORMAL"});
	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"Cup", "anna", 1, "", "2013-02-07 11:00", "VELMAR_TOURNY"});
	Database().Query(STATEMENT_INSERT_CREATED_GAME, {"Friendly", "anna", 0, "", "2013-02-08 12:00", "VELMAR_NORMAL"});
	Database().Query(STATEMENT_SET_CREATED_GAME_STATUS, {"SAVED", 2});
	Database().Query(STATEMENT_SET_CREATED_GAME_STATUS, {"FINNISHED", 3});
	Database().Query(STATEMENT_SET_CREATED_GAME_STATUS, {"FINNISHED", 4});
	const auto stored = Ask(anna, "anna", REQUEST_STORED_GAMES);
	ASSERT_EQ(CommandsOf<CGameListCommand>(stored).size(), 1u);
	std::vector<std::string> names;
	for (const CLobbyGame* game : CommandsOf<CGameListCommand>(stored).front()->GetGames())
		names.push_back(game->GetName() + ":" + std::to_string(game->GetStatus()) + ":" + std::to_string(game->GetIdentity()));
	// Each entry is name, status and id: "Kept:3:2" is game 2 with the status for saved. Friendly
	// is finished but no tournament, so it is missing, as is Open.
	EXPECT_EQ(names, (std::vector<std::string>{"Kept:3:2", "Cup:2:3"})) << "saved games, then finished tournaments";

	auto listed = std::make_unique<CLobbyGame>(1, 0, 1638, "Open", "anna", false, "", CDateTimeFields{});
	// The id ties the listed game to the row of Open in the database, and the player row added
	// below names the same game 1. It has to be set before the game is moved into the application.
	listed->SetIdentity(1);
	m_Server->GetApplication().AddGame(std::move(listed));
	Database().Query(STATEMENT_INSERT_GAME_PLAYER, {static_cast<int32_t>(annaId), 1});
	const auto played = Ask(anna, "anna", REQUEST_GAMES_PLAYED);
	ASSERT_EQ(CommandsOf<CGameListCommand>(played).size(), 1u);
	ASSERT_EQ(CommandsOf<CGameListCommand>(played).front()->GetGames().size(), 1u);
	EXPECT_EQ(CommandsOf<CGameListCommand>(played).front()->GetGames()[0]->GetName(), "Open");
}

TEST_F(LobbyChannelTest, LadderAnswersTheBestTwentyRanked)
{
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	for (int i = 0; i < 25; ++i)
	{
		const int32_t id = AddAccount("p" + std::to_string(i), "x");
		// Scores rise with the number: p0 has 1000, p1 1010.5 and p24 1252, so the best twenty are
		// p24 down to p5.
		Database().Query(STATEMENT_INSERT_LADDER, {id, 3, 2, 1, 1, 0, 1000.0 + i * 10.5});
	}
	const auto ladder = Ask(anna, "anna", REQUEST_LADDER);
	ASSERT_EQ(CommandsOf<CAllUserListCommand>(ladder).size(), 1u);
	const auto* list = CommandsOf<CAllUserListCommand>(ladder).front();
	EXPECT_EQ(list->GetListType(), USER_LIST_LADDER);
	const std::vector<const CLobbyUserInfo*> rows = list->GetUsers();
	// Stops the test on a shorter list, which the loop below would read past its end.
	ASSERT_EQ(rows.size(), 20u);
	for (int rank = 1; rank <= 20; ++rank)
	{
		const CLobbyUserInfo& row = *rows[rank - 1];
		EXPECT_EQ(row.GetName(), "p" + std::to_string(25 - rank));
		EXPECT_EQ(row.GetLadder().rank, rank);
		// Rank 20 is p5 with 1052.5, which the client gets as 1052.
		EXPECT_EQ(row.GetLadder().score, static_cast<int32_t>(1000.0 + (25 - rank) * 10.5)) << "cut to a whole number";
		EXPECT_EQ(row.GetLadder().started, 3);
	}
}

TEST_F(LobbyChannelTest, EveryServerHasTheGeneralChannelFirstUnlessItsConfigurationListsIt)
{
	// Without a list GENERAL is there alone; a list that leaves it out gets it put in front; a
	// list that names it keeps its place and its type, here last and with type 0.
	const struct
	{
		std::string settings;
		CTold listed;
	} cases[] = {
		{"", {"GENERAL:1"}},
		{"channellist = { channel = { name = \"Trade\" } }", {"GENERAL:1", "Trade:1"}},
		{"channellist = { channel = { name = \"Trade\" } channel = { name = \"GENERAL\" type = 0 } }", {"Trade:1", "GENERAL:0"}},
	};
	for (const auto& test : cases)
	{
		// Replaces the server that SetUp started, so each case sees just the channels of its own
		// settings.
		StartServer("velmar", test.settings);
		CTold listed;
		for (const CMetaserverChannel* channel : m_Server->GetApplication().AllChannels())
			listed.push_back(channel->GetName() + ":" + std::to_string(channel->GetType()));
		EXPECT_EQ(listed, test.listed) << test.settings;
	}
	StartServer("velmar");
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	Join(anna, "anna", annaId, CMetaserverChannel::GENERAL);
	EXPECT_EQ(Told(anna), (CTold{"+anna@GENERAL", "[anna]@GENERAL"})) << "a fresh server's login joins its general channel";
}

TEST_F(LobbyChannelTest, UserChannelsAreCappedPerUserAndInAllAndGoWhenTheirLastMemberLeaves)
{
	CMetaserverApplication& application = m_Server->GetApplication();
	uint32_t annaId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	uint32_t keeperIds[3] = {};
	std::vector<CLobbyWireClient*> keepers;
	for (int i = 0; i < 3; ++i)
	{
		const std::string name = "keeper" + std::to_string(i);
		const std::string channel = "c" + std::to_string(i);
		keepers.push_back(&Player(name, &keeperIds[i]));
		// Anna goes first, which makes the channel hers; the keeper follows and holds it open when
		// she moves on to the next one in the following round.
		Say(anna, "anna", annaId, "/join " + channel);
		Say(*keepers[i], name, keeperIds[i], "/join " + channel);
		ASSERT_NE(application.FindChannel(channel), nullptr) << "kept by " << name;
	}
	// Channels count for their maker wherever she is now: anna sits in c2 alone but has three.
	EXPECT_EQ(application.CountUserChannels("anna"), 3u);
	Told(anna);
	Say(anna, "anna", annaId, "/join c3");
	EXPECT_EQ(Told(anna), (CTold{"!You have made as many channels as you may."}));
	EXPECT_EQ(application.FindChannel("c3"), nullptr);
	EXPECT_EQ(application.FindUser("anna")->GetChannel(), application.FindChannel("c2")) << "she stays where she was";

	// The last member leaves by joining another channel, and by losing his connection.
	Say(*keepers[0], "keeper0", keeperIds[0], "/join GENERAL");
	EXPECT_EQ(application.FindChannel("c0"), nullptr);
	keepers[1]->Drop();
	// The server notices a lost connection only while it runs, so the channel is gone after some
	// steps and not at once.
	EXPECT_TRUE(StepUntil([&] { return application.FindChannel("c1") == nullptr; }));
	EXPECT_EQ(application.CountUserChannels("anna"), 1u);
	Say(anna, "anna", annaId, "/join c3");
	EXPECT_NE(application.FindChannel("c3"), nullptr) << "room for her again";
	EXPECT_NE(application.FindChannel("c2"), nullptr) << "its keeper is still in it";
	EXPECT_NE(application.FindChannel("GENERAL"), nullptr) << "the server's channels stay, empty or not";
	// Keeper0 was the one member of GENERAL, so this leaves it empty. A channel made by a user
	// would be gone now.
	Say(*keepers[0], "keeper0", keeperIds[0], "/join c2");
	EXPECT_NE(application.FindChannel("GENERAL"), nullptr);

	// The server's own limit, whoever made the channels.
	while (application.CountUserChannels() < CMetaserverApplication::MAX_USER_CHANNELS)
	{
		// Numbering by the current count keeps the names apart: c2 and c3 exist already, so the
		// first is "filler2". Nobody ever joins these channels, and with no last member to leave
		// they stay and count.
		auto channel = std::make_unique<CMetaserverChannel>("filler" + std::to_string(application.CountUserChannels()), CMetaserverChannel::TYPE_USER, true);
		channel->SetMaker("somebody");
		application.AddChannel(std::move(channel));
	}
	Told(*keepers[2]);
	// Keeper2 has made no channel himself, so the limit for one user cannot be what refuses him.
	Say(*keepers[2], "keeper2", keeperIds[2], "/join c9");
	EXPECT_EQ(Told(*keepers[2]), (CTold{"!The server holds as many channels as it can."}));
	EXPECT_EQ(application.FindChannel("c9"), nullptr);
}

// A flood of chat lines reaches the channel at the rate of a chat: a few lines at once, then one a second. The
// flooder is told once for each run of dropped lines, and each run is logged when it starts and, once he could chat
// again, with its count, whether he goes on or falls silent. A machine that takes long over the flood sees more runs.
TEST_F(LobbyChannelTest, AChatFloodRelaysAtMostTheRateOfAChat)
{
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	Join(anna, "anna", annaId, "GENERAL");
	Join(bert, "bert", bertId, "GENERAL");
	Told(anna);
	Told(bert);
	// Capturing starts after the joins, so the counts below are taken from what the flood causes.
	CCapturedLog log;
	// Gives what follows the wanted beginning of each matching line, in the order logged; the size
	// of the result is the number of such lines.
	const auto logged = [&log](const std::string& text) {
		std::vector<std::string> found;
		for (const std::string& line : log.On(LOG_METASERVER))
		{
			if (line.starts_with(text))
				found.push_back(line.substr(text.size()));
		}
		return found;
	};
	const auto droppedInRuns = [&logged] {
		long dropped = 0;
		for (const std::string& count : logged("Chat of user anna back within its rate after "))
			dropped += std::stol(count);
		return dropped;
	};
	constexpr int FLOOD = 2000;
	const auto start = std::chrono::steady_clock::now();
	for (int line = 0; line < FLOOD; ++line)
		anna.Send(CLobbyMessageCommand("flood " + std::string(500, '.'), annaId, "anna", "pw-anna"));
	// Her commands are run in the order she sends them: the answer to a request follows the whole flood.
	anna.Send(CRequestCommand(REQUEST_CHANNELS, "anna", "pw-anna"));
	// GetCommands looks at the queue without emptying it, so Told below still finds the refusals
	// that came before this reply.
	ASSERT_TRUE(StepUntil([&] { return !CommandsOf<CChannelListReplyCommand>(anna.GetCommands()).empty(); }, 60.0));
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	const CTold toAnna = Told(anna);
	const CTold toBert = Told(bert);
	const long relayed = std::count_if(toBert.begin(), toBert.end(), [](const std::string& line) { return line.find("flood ") != std::string::npos; });
	// The burst, what the time adds and one for the fraction cut off: at one line a second, 2.5 s
	// allow the burst and three more.
	const long most = static_cast<long>(CChatRateLimit::BURST_LINES + seconds / CChatRateLimit::LINE_SECONDS) + 1;
	EXPECT_GE(relayed, static_cast<long>(CChatRateLimit::BURST_LINES));
	EXPECT_LE(relayed, most) << "in " << seconds << " s";
	const std::size_t runs = logged("Chat of user anna over its rate: his lines are dropped").size();
	EXPECT_GE(runs, 1u);
	// The first run starts once the burst is used up, and each further one needs another line let
	// through, so there cannot be more runs than the bound has lines beyond the burst.
	EXPECT_LE(static_cast<long>(runs), most - static_cast<long>(CChatRateLimit::BURST_LINES)) << "a new run comes only after a line passed";
	EXPECT_EQ(static_cast<std::size_t>(std::count(toAnna.begin(), toAnna.end(), std::string("!") + CHAT_RATE_REFUSAL)), runs)
		<< "told once for each run";

	// The count of the last run is logged only when she could chat again, so it has to be waited
	// for. Relayed and dropped lines together make up the whole flood: with 10 relayed, the runs
	// have to add up to 1990.
	EXPECT_TRUE(StepUntil([&] { return droppedInRuns() == FLOOD - relayed; })) << droppedInRuns() << " of " << FLOOD - relayed << " counted";
	EXPECT_EQ(logged("Chat of user anna back within its rate after ").size(), runs);
	Say(anna, "anna", annaId, "calm");
	EXPECT_EQ(Told(bert), (CTold{"\xA7Yanna\xA7W: calm"}));
}

// Switching channels with the join command tells every member of both channels, as a chat line would: a flood of
// switches reaches the others at the rate of a chat, the switcher is told once for each run, and the log keeps a
// few lines of his switches a minute and the count of the rest.
TEST_F(LobbyChannelTest, ChannelSwitchesAreHeldToTheRateOfAChatAndTheirLogLinesFolded)
{
	uint32_t annaId = 0;
	uint32_t bertId = 0;
	CLobbyWireClient& anna = Player("anna", &annaId);
	CLobbyWireClient& bert = Player("bert", &bertId);
	// Bert sits in GENERAL as the onlooker and never moves, so what he is told comes from anna's
	// switches.
	Join(bert, "bert", bertId, "GENERAL");
	Told(bert);
	CCapturedLog log;
	constexpr int SWITCHES = 2000;
	const auto start = std::chrono::steady_clock::now();
	for (int i = 0; i < SWITCHES; ++i)
	{
		const bool general = i % 2 == 0;
		// Each command carries the password its channel expects, so no switch is refused for a bad
		// password and the rate alone decides.
		anna.Send(CJoinChannelCommand(general ? "GENERAL" : "Secret", annaId, general ? "" : "pw", "anna", "pw-anna", CObjectRef()));
	}
	anna.Send(CRequestCommand(REQUEST_CHANNELS, "anna", "pw-anna"));
	ASSERT_TRUE(StepUntil([&] { return !CommandsOf<CChannelListReplyCommand>(anna.GetCommands()).empty(); }, 60.0));
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	Settle();
	const CTold toBert = Told(bert);
	const CTold toAnna = Told(anna);
	// Matches "+anna@GENERAL" and "-anna@GENERAL" alike.
	const long notices = std::count_if(toBert.begin(), toBert.end(), [](const std::string& line) { return line.find("anna@GENERAL") != std::string::npos; });
	// A switch into GENERAL and one out of it for each switch allowed.
	const long most = static_cast<long>(CChatRateLimit::BURST_LINES + seconds / CChatRateLimit::LINE_SECONDS) + 1;
	// The first switch brings her into GENERAL and the second takes her out, so the burst alone
	// gives two notices.
	EXPECT_GE(notices, 2);
	EXPECT_LE(notices, most) << "in " << seconds << " s";
	EXPECT_GE(std::count(toAnna.begin(), toAnna.end(), std::string("!") + CHANNEL_SWITCH_REFUSAL), 1);

	const std::vector<std::string> lines = log.On(LOG_METASERVER);
	const long switchLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
		return line.starts_with("User anna joined channel") || line.starts_with("User anna left channel");
	});
	// Joins and leaves are counted together here, as one switch can log both.
	EXPECT_LE(switchLines, static_cast<long>(CMetaserverApplication::REQUEST_LINES_PER_MINUTE));
	std::cout << SWITCHES << " channel switches in " << seconds << " s: " << notices << " notices to another member of GENERAL, "
			  << lines.size() << " lines logged" << std::endl;
}
