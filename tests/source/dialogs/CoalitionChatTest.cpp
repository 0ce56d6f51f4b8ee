// The running game's side of the chat over the sample world: the coalitions' channels and the lag notice.

#include <gtest/gtest.h>

#include "ChatWorldFixture.h"
#include "application/CoalitionChatChannels.h"
#include "application/InGameChat.h"
#include "application/InGameViews.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/CountryChatLine.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "graphics/TextInputWidget.h"
#include "gui/EditBox.h"
#include "diplomacy/Coalition.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"

namespace
{
// Drives the running game's chat through the global chat window: coalitions become channels, and
// posted lines travel through the session. SetUp gives the game's players the same ids the chat
// users have, so a coalition's country tags can be turned into chat user ids. The channel test
// changes a coalition, calls Update and looks the channel up again by name. The other tests post a
// line and call Run before they look at the result, since nothing arrives until the session
// updates.
class CoalitionChatTest : public CChatWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpChat(false);
		// A skip or fatal failure inside SetUpChat returns from that helper alone, so it has to be
		// checked again before the game state is used.
		if (IsSkipped() || HasFatalFailure())
			return;
		for (const auto& [name, id, tag] : {std::tuple{"Ann", 1, "FRA"}, std::tuple{"Bo", 2, "VAL"}, std::tuple{"Cy", 3, "NAR"}})
		{
			CPlayerInfo player(name, id);
			player.SetTag(Tag(tag));
			CGameState::GetInstance()->AddPlayer(player);
		}
	}

	void TearDown() override
	{
		// The players are removed while the base class still has the chat, the session and the
		// world up.
		CGameState::GetInstance()->ClearPlayers();
		CChatWorldFixture::TearDown();
	}

	// The non-permanent channel of that name, or null.
	static const CChatChannel* Channel(const std::string& name)
	{
		// The pointer returned belongs to the chat and may go with the next Update, so the tests
		// look the channel up afresh each time.
		for (const auto& channel : Chat()->GetChannels())
			if (!channel->IsPermanent() && channel->GetName() == name)
				return channel.get();
		return nullptr;
	}
};
}

TEST_F(CoalitionChatTest, ThePlayersOfACoalitionShareItsChannel)
{
	// No player has GBR, so with VAL added the channel holds Ann (FRA, 1) and Bo (VAL, 2).
	CCoalition& coalition = *CGameState::GetInstance()->AddCoalition(std::make_unique<CCoalition>(Tag("GBR"), Tag("FRA")));
	coalition.AddMember(Tag("VAL"));
	CCoalitionChatChannels channels;
	channels.Update(*Chat());
	const std::string name = coalition.GetName();
	ASSERT_NE(Channel(name), nullptr);
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 2}));
	// Channel returns the first match, so a duplicate of the same name would go unnoticed. An
	// unchanged next id rules it out.
	const int32_t next = Chat()->GetNextChannelId();
	channels.Update(*Chat());
	EXPECT_EQ(Chat()->GetNextChannelId(), next) << "a channel is made once";

	coalition.AddMember(Tag("NAR"));
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 2, 3}));
	coalition.RemoveMember(Tag("VAL"));
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name)->GetMembers(), (std::vector<int32_t>{1, 3}));
	coalition.RemoveMember(Tag("NAR"));
	ASSERT_TRUE(coalition.IsOver());
	channels.Update(*Chat());
	EXPECT_EQ(Channel(name), nullptr) << "the channel of an ended coalition goes";
}

// The lag notice travels as a country line and shows as a notice of the system, its message alone.
TEST_F(CoalitionChatTest, TheLagNoticeReachesEveryPlayersChatAsACountryLine)
{
	RegisterCommandPrototype(new CChatMessageCommand());
	CInGameViews views;
	CInGameChat game(views, *m_Session, nullptr);
	ASSERT_NE(game.GetBuffer(), nullptr);
	game.PostLagNotice(*CGameState::GetInstance()->FindPlayer(2), true);
	Run();
	ASSERT_EQ(game.GetBuffer()->GetLines().size(), 1u);
	const auto* line = dynamic_cast<const CCountryChatLine*>(game.GetBuffer()->GetLines().front().get());
	ASSERT_NE(line, nullptr);
	// The line carries the index of the country's tag, VAL for player 2, and not the player's id.
	EXPECT_EQ(line->GetIdentity(), Tag("VAL").GetIndex());
	ASSERT_FALSE(Chat()->GetRowTexts().empty());
	const std::string shown = Chat()->GetRowTexts().back();
	EXPECT_NE(shown.find("Bo"), std::string::npos) << shown;
	EXPECT_EQ(shown.find("Bo ("), std::string::npos) << "a notice of the system names no speaker: " << shown;
	// The tail of the row is compared, which leaves open what stands before the message. A row
	// shorter than the message makes substr throw, which also fails the test.
	EXPECT_EQ(shown.substr(shown.size() - line->GetMessage().size()), line->GetMessage()) << shown;
}

// After a line is sent with Return, Escape reaches the chat although its input line has the keys: the chat closes, and
// the keys go back to the game.
TEST_F(CoalitionChatTest, EscapeAfterALineIsSentClosesTheChatAndGivesTheKeysBack)
{
	RegisterCommandPrototype(new CChatMessageCommand());
	CInGameViews views;
	CInGameChat game(views, *m_Session, nullptr);
	Chat()->ShowChat();
	ASSERT_NE(Chat()->GetInput(), nullptr);
	Chat()->SetInputText("hello");
	Chat()->GetInput()->ApplyEditCommand(CTextInputWidget::EDIT_RETURN);
	Run();
	EXPECT_EQ(Chat()->GetInputText(), "");
	EXPECT_TRUE(CInGameChat::TakesClosingKey(KEY_ESCAPE)) << "Escape is taken from the input line";
	EXPECT_FALSE(CInGameChat::TakesClosingKey(KEY_SPACE));
	CInputEvent escape;
	escape.InitKey(CKeyPress(KEY_ESCAPE, MSG_KEY_DOWN));
	// The vector holds a copy of the event, so the handled mark is read from its front element and
	// not from escape.
	std::vector<CInputEvent> events{escape};
	game.Update(0.05f, events);
	EXPECT_TRUE(events.front().m_handled);
	EXPECT_FALSE(Chat()->IsChatShown());
	EXPECT_FALSE(Chat()->GetInput()->IsActive()) << "Space and the other keys go to the game";
	EXPECT_FALSE(CInGameChat::TakesClosingKey(KEY_ESCAPE)) << "a closed chat leaves Escape to the game";
}
