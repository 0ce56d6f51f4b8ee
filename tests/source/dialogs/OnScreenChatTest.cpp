// The on-screen chat of a running game: which lines show over the map, how long, and the chat window's keys.

#include <gtest/gtest.h>

#include "ChatWorldFixture.h"
#include "core/InputCodes.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"

namespace
{
// Plays the chat as a running game would and reads the outcome back from it. Commands go in
// through Execute, keys through Key and time through m_Now and Update, while the checks look at
// the rows over the map, the input text, the inbox frame and the chat window's lists. The local
// player is user 1, Bo is user 2 and Cy is user 3. Within a test the steps build on one another,
// so their order matters.
class OnScreenChatTest : public CChatWorldFixture
{
protected:
	void SetUp() override { SetUpChat(false); }

	bool Key(int code, bool control = false, bool shift = false)
	{
		return Chat()->HandleKey(code, MSG_KEY_DOWN, control, shift);
	}
};
}

TEST_F(OnScreenChatTest, ChannelLinesShowForMembersAndEveryoneLinesForAll)
{
	Execute(new CChatNewChannelCommand("theirs", {2, 3}));
	// Creating a channel uses up the next id, so the new channel's id is one below the counter
	// afterwards.
	const int32_t theirs = Chat()->GetNextChannelId() - 1;
	Execute(new CChatTextCommand("plans", 2, theirs, 0, true, -1));
	EXPECT_TRUE(Chat()->GetRowTexts().empty()) << "a channel the player is not in stays off the map";
	Execute(new CChatTextCommand("hello", 2, 0, 0, true, -1));
	// With user 1 out of channel 0, a line sent there still reaches the map, but its label turns
	// from (General) to (All).
	Execute(new CChatUserLeftChannelCommand(1, 0, 1));
	Execute(new CChatTextCommand("still there?", 3, 0, 0, true, -1));
	EXPECT_EQ(Chat()->GetRowTexts(), (std::vector<std::string>{"\xA7W(General) Bo: hello", "\xA7W(All) Cy: still there?"}));
}

TEST_F(OnScreenChatTest, WhispersShowOnlyForTheirTwoUsers)
{
	Execute(new CChatTextCommand("psst", 2, -1, 4, true, 3));
	EXPECT_TRUE(Chat()->GetRowTexts().empty());
	// A whisper between two others must not slip into channel 0 as an ordinary line either.
	EXPECT_TRUE(Chat()->FindChannel(0)->GetLines().size() == 3u) << "only the three join notices";
	Execute(new CChatTextCommand("psst", 2, -1, 4, true, 1));
	Execute(new CChatTextCommand("ok", 1, -1, 4, true, 3));
	EXPECT_EQ(Chat()->GetRowTexts(), (std::vector<std::string>{"\xA7P(Bo) : psst", "\xA7P(To Cy) : ok"}));
}

TEST_F(OnScreenChatTest, AWrappedLineLeavesOneRowPerFrameAfterTenSeconds)
{
	Chat()->Update();
	std::string words;
	// Forty words of nine characters make 360, enough to wrap into the three or more rows the test
	// needs.
	for (int word = 0; word < 40; ++word)
		words += "marching ";
	Execute(new CChatTextCommand(words, 2, 0, 0, true, -1));
	const std::size_t rows = Chat()->GetRowTexts().size();
	ASSERT_GE(rows, 3u);
	// Searching backwards from position 0 can match only at the start, so this is a prefix test.
	// It looks at the second row, because a colour code written once would stand on the first row
	// only.
	EXPECT_EQ(Chat()->GetRowTexts()[1].rfind("\xA7W", 0), 0u) << "every row carries the colour";
	// Exactly ten seconds still counts as showing; the extra 0.01 below is what passes the limit.
	m_Now += 10.0;
	Chat()->Update();
	EXPECT_EQ(Chat()->GetRowTexts().size(), rows) << "a row stays for ten seconds";
	m_Now += 0.01;
	// The rows came with one line and expire together, yet each Update takes away just one, so
	// clearing them needs as many frames as there are rows.
	for (std::size_t left = rows; left > 0; --left)
	{
		Chat()->Update();
		EXPECT_EQ(Chat()->GetRowTexts().size(), left - 1);
	}
}

// The rows over the map stand at the place of their window's type, and below the icons under the top bar wherever a
// second row of icons (the requests waiting under the alerts) reaches lower.
TEST_F(OnScreenChatTest, TheRowsOverTheMapStandBelowTheIconsUnderTheTopBar)
{
	const CFixedWindow* window = Chat()->GetOnScreenWindow();
	ASSERT_NE(window, nullptr);
	const struct
	{
		int iconsBottom;
		// The top is the larger of 180 and the icons' bottom: 120 leaves it at 180, 230 pushes it
		// to 230. The closing 0 shows that the rows move back up when the icons go.
		int top;
	} cases[] = {{0, 180}, {120, 180}, {230, 230}, {0, 180}};
	Execute(new CChatTextCommand("hello", 2, 0, 0, true, -1));
	for (const auto& c : cases)
	{
		// The callback holds its own copy of the number, since the chat keeps it after this pass
		// of the loop has ended.
		Chat()->SetIconsBottom([bottom = c.iconsBottom] { return bottom; });
		Chat()->Update();
		EXPECT_EQ(window->GetPosition().y, c.top) << "icons down to " << c.iconsBottom;
		EXPECT_EQ(window->GetPosition().x, 8) << "icons down to " << c.iconsBottom;
	}
	EXPECT_EQ(Chat()->GetRowTexts().size(), 1u);
}

TEST_F(OnScreenChatTest, KeysOfTheChatWindow)
{
	Chat()->HideChat();
	EXPECT_FALSE(Key(KEY_ESCAPE)) << "hidden, the chat takes only Tab";
	EXPECT_TRUE(Key(KEY_TAB));
	EXPECT_TRUE(Chat()->IsChatShown());

	// Tab completes a command from its first letters, and after /whisper a user's name whatever
	// its case, with a blank added for typing on.
	Chat()->SetInputText("/ro");
	EXPECT_TRUE(Key(KEY_TAB));
	EXPECT_EQ(Chat()->GetInputText(), "/roll ");
	Chat()->SetInputText("/whisper c");
	EXPECT_TRUE(Key(KEY_TAB));
	EXPECT_EQ(Chat()->GetInputText(), "/whisper Cy ");

	// Two sent lines fill the history. Up starts at the newest and stays on the oldest, so the
	// third Up still gives "one"; Down then passes "two" and ends in an empty input.
	for (const char* line : {"one", "two"})
	{
		Chat()->SetInputText(line);
		Chat()->OnSend();
	}
	EXPECT_TRUE(Key(KEY_UP));
	EXPECT_EQ(Chat()->GetInputText(), "two");
	EXPECT_TRUE(Key(KEY_UP));
	EXPECT_TRUE(Key(KEY_UP));
	EXPECT_EQ(Chat()->GetInputText(), "one");
	EXPECT_TRUE(Key(KEY_DOWN));
	EXPECT_TRUE(Key(KEY_DOWN));
	EXPECT_EQ(Chat()->GetInputText(), "");

	EXPECT_TRUE(Key(KEY_BACK));
	EXPECT_EQ(Chat()->GetInputText(), "") << "no whisper yet, nothing to reply to";
	Execute(new CChatTextCommand("psst", 2, -1, 4, true, 1));
	EXPECT_TRUE(Key(KEY_BACK));
	EXPECT_EQ(Chat()->GetInputText(), "/reply ");
	Chat()->SetInputText("");
	EXPECT_TRUE(Key(KEY_BACK));
	EXPECT_EQ(Chat()->GetInputText(), "") << "once until the next send";
	// Sending makes the reply offer available again, even though the input is empty here.
	Chat()->OnSend();
	EXPECT_TRUE(Key(KEY_BACK));
	EXPECT_EQ(Chat()->GetInputText(), "/reply ");
	Chat()->SetInputText("x");
	EXPECT_FALSE(Key(KEY_BACK)) << "Backspace in text edits it";

	EXPECT_TRUE(Key(KEY_ESCAPE));
	EXPECT_FALSE(Chat()->IsChatShown());
}

TEST_F(OnScreenChatTest, ControlTabStepsThroughTheMemberChannelsAndWraps)
{
	Execute(new CChatNewChannelCommand("theirs", {2, 3}));
	Execute(new CChatNewChannelCommand("mine", {1}));
	const int32_t mine = Chat()->GetNextChannelId() - 1;
	Execute(new CChatNewChannelCommand("ours", {1, 2}));
	const int32_t ours = Chat()->GetNextChannelId() - 1;
	// A new channel that includes the player becomes the current one, so the stepping starts from
	// the last in the list.
	ASSERT_EQ(Chat()->GetCurrentChannelId(), ours);
	EXPECT_TRUE(Key(KEY_TAB, true));
	EXPECT_EQ(Chat()->GetCurrentChannelId(), 0) << "from the last to the first";
	// The channel "theirs" was created before "mine", so a step from channel 0 by plain id order
	// would land there.
	EXPECT_TRUE(Key(KEY_TAB, true));
	EXPECT_EQ(Chat()->GetCurrentChannelId(), mine) << "a channel the player is not in is passed over";
	EXPECT_TRUE(Key(KEY_TAB, true, true));
	EXPECT_EQ(Chat()->GetCurrentChannelId(), 0);
}

TEST_F(OnScreenChatTest, TheInboxBlinksOnAWhisperAndShowsUnreadChannels)
{
	Chat()->HideChat();
	Chat()->UpdateInboxBlink(0.1f);
	EXPECT_EQ(Chat()->GetInboxFrame(), 1);
	Execute(new CChatTextCommand("psst", 2, -1, 4, true, 1));
	EXPECT_TRUE(Chat()->HasNewWhisper());
	// The whisper alone does not change the frame; it takes the further 0.3 below to reach frame
	// 2.
	Chat()->UpdateInboxBlink(0.2f);
	EXPECT_EQ(Chat()->GetInboxFrame(), 1);
	Chat()->UpdateInboxBlink(0.3f);
	EXPECT_EQ(Chat()->GetInboxFrame(), 2);
	// Opening the chat once puts the whisper behind, so that the frame checked below comes from
	// the unread line.
	Chat()->ShowChat();
	Chat()->HideChat();
	Execute(new CChatTextCommand("news", 2, 0, 0, true, -1));
	Chat()->UpdateInboxBlink(0.5f);
	EXPECT_EQ(Chat()->GetInboxFrame(), 2) << "an unread channel lights the inbox";
}

TEST_F(OnScreenChatTest, TheListsShowTheCurrentChannel)
{
	Execute(new CChatNewChannelCommand("ours", {1, 2}));
	Execute(new CChatTextCommand("hello there", 2, Chat()->GetCurrentChannelId(), 0, true, -1));
	// Three blocks of thirty letters with blanks between give the wrapping places to break, so
	// this line fills at least two items and the short one a third.
	Execute(new CChatTextCommand(std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'), 2,
		Chat()->GetCurrentChannelId(), 0, true, -1));
	const CFixedWindow* window = Chat()->GetChatWindow();
	ASSERT_NE(window, nullptr);
	auto* channels = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "channels"));
	auto* users = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "users"));
	auto* lines = dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "chat"));
	ASSERT_TRUE(channels != nullptr && users != nullptr && lines != nullptr);
	EXPECT_EQ(channels->GetItemCount(), 2);
	// Users 1 and 2 are the members of "ours"; Cy must not be listed.
	EXPECT_EQ(users->GetItemCount(), 2);
	EXPECT_GE(lines->GetItemCount(), 3) << "the short line, and the long one wrapped";
}
