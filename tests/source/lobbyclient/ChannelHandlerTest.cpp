// The lobby's channels and chat: the placeholders of the offline preview, the general channel a login joins,
// what is sent and how received lines are shown, the users coming and going, and the bounded chat list.

#include "LobbyClientFixture.h"

#include "chat/ChatBuffer.h"
#include "chat/StandardChatLine.h"
#include "script/IdRegistry.h"
#include "gui/EditBox.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/RequestCommand.h"

namespace
{
// Plays the lobby's channel and chat handling without a server: each test logs in through the
// fixture, calls the handler's answer methods itself as a reply would, and reads the result back
// from the texts of list rows, boxes and edit fields. Commands that would go out are counted by
// type, and the tests call UpdateLobby before they read such a count. LogInOffline without an
// argument gives the preview with its placeholders; with true it gives a login that posts
// commands. Chat rows run from oldest to newest, so the last row is the latest line.
class ChannelHandlerTest : public CLobbyClientFixture
{
protected:
	void SetUp() override
	{
		StartLobby(false);
		CountExecuted<CLobbyMessageCommand>();
		CountExecuted<CJoinChannelCommand>();
		CountExecuted<CRequestCommand>();
	}
	CChannelHandler& Channels() const { return *m_Screen->GetChannelHandler(); }
	CLobbyChatWindow& Chat() const { return Channels().GetChatWindow(); }
	// The texts of the chat list's rows.
	std::vector<std::string> ChatRows() const
	{
		std::vector<std::string> rows;
		for (CWindowHandle* row : Chat().GetChatList()->GetRows())
			rows.push_back(GetLobbyText(*row, "ChatMemberText"));
		return rows;
	}
	// Send takes its text from the edit box, not from an argument, so the box has to be filled
	// first.
	void Type(const std::string& text)
	{
		SetLobbyEditText(Chat().GetWindow(), "ChatWindowEditBox", text);
		Chat().Send();
	}
	static std::string ButtonText(CWindowHandle* row, const char* button) { return GetLobbyText(*row, button); }
};
}

TEST_F(ChannelHandlerTest, TheOfflinePreviewShowsSixPlaceholderChannelsAndFifteenTestUsers)
{
	LogInOffline();
	ASSERT_EQ(Rows(Channels().GetChannelList()), CChannelHandler::OFFLINE_CHANNELS);
	ASSERT_EQ(Rows(Channels().GetUserList()), CChannelHandler::OFFLINE_USERS);
	CWindowHandle* channel = Channels().GetChannelList()->GetRows().front();
	EXPECT_EQ(ButtonText(channel, "ChannelSelectionButton"), "TestChannel");
	EXPECT_EQ(GetLobbyText(*channel, "button_text"), "...");
	for (CWindowHandle* user : Channels().GetUserList()->GetRows())
		EXPECT_EQ(GetLobbyText(*user, "button_text"), "TestUser");
	EXPECT_TRUE(Channels().GetChannelList()->IsVisible());
	EXPECT_TRUE(Chat().IsShown());
	EXPECT_EQ(GetLobbyText(Chat().GetWindow(), "ChatListTextBox"), Localise("Channel Users"));
	// Addresses are compared, so the id has to lead to this window's own buffer, not just to some
	// buffer.
	EXPECT_EQ(FindObjectById(CChatBuffer::LOBBY_BUFFER_ID), &Chat().GetChatBuffer());
	EXPECT_EQ(Chat().GetChatBuffer().GetMaxLines(), CLobbyChatWindow::BUFFER_LINES);

	Channels().RequestChannelList();
	Channels().JoinSelected();
	UpdateLobby();
	EXPECT_EQ(Rows(Channels().GetChannelList()), 0) << "refresh only empties the list";
	// The sum is zero only if both counts are, so one check covers the list request and the join.
	EXPECT_EQ(Executed<CJoinChannelCommand>() + Executed<CRequestCommand>(), 0) << "nothing is posted offline";
}

TEST_F(ChannelHandlerTest, ALoginJoinsTheGeneralChannelAndAsksForTheChannels)
{
	LogInOffline(true);
	UpdateLobby();
	// The counters were set up before the login, so these are the commands of the login itself:
	// one join, one request.
	EXPECT_EQ(Executed<CJoinChannelCommand>(), 1);
	EXPECT_EQ(Executed<CRequestCommand>(), 1);
	EXPECT_EQ(std::string(CChannelHandler::GENERAL_CHANNEL), "GENERAL");
}

TEST_F(ChannelHandlerTest, TheFirstJoinedAnswerSetsTheChannelFlagEvenWhenNothingIsShown)
{
	LogInOffline(true);
	Type("hello");
	EXPECT_EQ(ChatRows().back(), Localise("You are not in a channel."));
	// Leaving the lobby's panel and passing an empty user list takes away both grounds for showing
	// the channel, which leaves the flag as the only effect.
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	Channels().OnJoinedChannel({}, "GENERAL");
	EXPECT_TRUE(Chat().IsInChannel());
	EXPECT_EQ(Channels().GetCurrentChannel(), "") << "neither in front nor with users: nothing else";
}

TEST_F(ChannelHandlerTest, WhatIsTypedGoesOutWhiteUnlessItIsASlashCommand)
{
	LogInOffline(true);
	Channels().OnJoinedChannel({"lumo", "anna"}, "GENERAL");
	EXPECT_EQ(ChatRows().back(), Localise1("JOINED_CHANNEL", "CHAN", "GENERAL"));
	EXPECT_EQ(GetLobbyText(Chat().GetWindow(), "MetaChatWindowTextBox"), "GENERAL");
	EXPECT_EQ(Rows(Channels().GetUserList()), 2);
	Channels().OnJoinedChannel({"lumo", "anna", "bert"}, "GENERAL");
	const std::vector<std::string> rows = ChatRows();
	EXPECT_EQ(std::count(rows.begin(), rows.end(), Localise1("JOINED_CHANNEL", "CHAN", "GENERAL")), 1)
		<< "the same channel again adds no second line";

	struct
	{
		const char* typed;
		const char* sent;
	} cases[] = {{"hello", "\xA7Whello"}, {" /who", "\xA7W /who"}, {"/who", "/who"}};
	for (const auto& c : cases)
	{
		// Counting starts afresh for each case, otherwise the second one would find two commands.
		CountExecuted<CLobbyMessageCommand>();
		Type(c.typed);
		UpdateLobby();
		const auto& sent = CCountedLobbyCommand<CLobbyMessageCommand>::Seen();
		ASSERT_EQ(sent.size(), 1u) << c.typed;
		EXPECT_EQ(sent.back()->GetText(), c.sent) << c.typed;
		EXPECT_EQ(GetLobbyEditText(Chat().GetWindow(), "ChatWindowEditBox"), "") << c.typed;
	}
	SetLobbyEditText(Chat().GetWindow(), "ChatWindowEditBox", "   ");
	Chat().Send();
	EXPECT_EQ(GetLobbyEditText(Chat().GetWindow(), "ChatWindowEditBox"), "   ") << "blanks are not sent and stay";
}

TEST_F(ChannelHandlerTest, AReceivedLineIsYellowUnlessPlainAndItsContinuationsWhite)
{
	LogInOffline(true);
	// Later rows are counted from here, so lines the login put in the list do not matter.
	const std::size_t before = ChatRows().size();
	Chat().OnChatLine(CStandardChatLine("short", ""), true);
	ASSERT_EQ(ChatRows().size(), before + 1);
	EXPECT_EQ(ChatRows().back(), "short");

	const CStandardChatLine line(std::string(400, 'w'), "");
	// The expected pieces come from the window's own wrapping, colour code included, so the test
	// does not depend on the width of the font.
	const std::vector<std::string> pieces = Chat().WrapChatText("\xA7Y" + line.GetText());
	ASSERT_GT(pieces.size(), 1u) << "a long line wraps";
	Chat().OnChatLine(line, false);
	const std::vector<std::string> rows = ChatRows();
	// With one row before and three pieces, "short" is row 1, the pieces are rows 2 to 4 and the
	// size is 5.
	ASSERT_EQ(rows.size(), before + 1 + pieces.size());
	EXPECT_EQ(rows[before + 1], pieces[0]);
	EXPECT_EQ(rows[before + 1].substr(0, 3), "\xA7Yw");
	for (std::size_t piece = 1; piece < pieces.size(); ++piece)
		EXPECT_EQ(rows[before + 1 + piece], "\xA7W" + pieces[piece]);
}

TEST_F(ChannelHandlerTest, UsersComeAndGoButTheUsersOwnNameChangesNothing)
{
	LogInOffline(true);
	Channels().OnJoinedChannel({"lumo", "anna"}, "GENERAL");
	const std::size_t rows = ChatRows().size();
	// Leaving and joining would cancel out in the user list, so its size alone proves little; the
	// unchanged number of chat rows shows that both calls were ignored.
	Channels().OnChannelUserChanged("lumo", "GENERAL", false);
	Channels().OnChannelUserChanged("lumo", "GENERAL", true);
	EXPECT_EQ(Rows(Channels().GetUserList()), 2);
	EXPECT_EQ(ChatRows().size(), rows);

	// Bert is added although the channel named is not the one joined.
	Channels().OnChannelUserChanged("bert", "OTHER", true);
	EXPECT_EQ(Rows(Channels().GetUserList()), 3);
	EXPECT_EQ(ChatRows().back(), Localise1("USER_JOINED_CHANNEL", "NAME", "bert"));
	Channels().OnChannelUserChanged("anna", "GENERAL", false);
	ASSERT_EQ(Rows(Channels().GetUserList()), 2);
	// Anna's row stood between the other two, so finding bert last shows that her row was removed
	// and not simply the last one.
	EXPECT_EQ(GetLobbyText(*Channels().GetUserList()->GetRows().back(), "ChannelUserSelectionButton"), "bert");
	EXPECT_EQ(ChatRows().back(), Localise1("USER_LEFT_CHANNEL", "NAME", "anna"));
}

TEST_F(ChannelHandlerTest, TheChatListKeepsTheNewestFiveHundredRows)
{
	LogInOffline(true);
	// Ten lines more than fit: with a limit of 500 they are numbered 0 to 509, and 10 to 509 stay.
	// Rows from the login are older still and go first.
	for (int line = 0; line < CLobbyChatWindow::MAX_ROWS + 10; ++line)
		Chat().AddText("line " + std::to_string(line));
	ASSERT_EQ(Rows(Chat().GetChatList()), CLobbyChatWindow::MAX_ROWS);
	EXPECT_EQ(ChatRows().front(), "line 10");
	Chat().OnChatLine(CStandardChatLine(std::string(400, 'w'), "anna"), true);
	EXPECT_EQ(Rows(Chat().GetChatList()), CLobbyChatWindow::MAX_ROWS) << "a wrapped line trims as many";
	EXPECT_EQ(ChatRows().back().substr(0, 2), "\xA7W");
}
