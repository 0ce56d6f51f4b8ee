// The chat window with a few lines and the on-screen chat's rows, drawn on headless OpenGL.

#include <gtest/gtest.h>

#include "ChatWorldFixture.h"
#include "gui/FixedWindow.h"

namespace
{
class ChatPixelTest : public CChatWorldFixture
{
protected:
	void SetUp() override
	{
		m_ScreenSize = SPoint{640, 400};
		SetUpChat(true);
	}

	::testing::AssertionResult Drawn(const char* reference)
	{
		DrawFrame();
		return MatchesReference(DrawFrame(), TEST_DATA_DIR "/" + std::string(reference));
	}

	void Talk()
	{
		Execute(new CChatTextCommand("Shall we march on the capital in spring?", 2, 0, 0, false, -1));
		Execute(new CChatTextCommand("Bo rolls 100: 42", 2, 0, 3, false, -1));
		Execute(new CChatTextCommand("Keep the fleet at home.", 3, -1, 4, false, 1));
	}
};
}

TEST_F(ChatPixelTest, TheChatWindowWithItsLists)
{
	Execute(new CChatNewChannelCommand("Ann and Bo", {1, 2}));
	Execute(new CChatUserLeftChannelCommand(1, Chat()->GetCurrentChannelId(), 1));
	Talk();
	Chat()->SetInputText("/whisper Cy, agreed");
	Chat()->GetOnScreenWindow()->Hide();
	EXPECT_TRUE(Drawn("chat_window.png"));
}

TEST_F(ChatPixelTest, RecentLinesOverTheMap)
{
	Chat()->HideChat();
	Talk();
	EXPECT_TRUE(Drawn("chat_on_screen.png"));
}
