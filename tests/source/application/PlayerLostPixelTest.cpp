// How the window of a lost player looks, drawn headless.
#include "InGameWindowsFixture.h"

#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/TextBox.h"

TEST_F(CInGameWindowsFixture, ThePlayerLostWindowNamesThePlayersAndOffersTheComputer)
{
	// A skipped test leaves before it reads any window file or draws.
	if (IsSkipped())
		return;
	UseScreenTexts({{"CONTINUE", "Continue"}, {"PLAYER_LOST_SAVE", "Save"}});
	ASSERT_TRUE(m_Manager->ReadFile("interface/playerlost.gui"));
	m_Manager->ResolveTypes();
	CFixedWindow* window = m_Manager->CreateWindow("player_lost_window");
	ASSERT_NE(window, nullptr);
	// The two names stand together as BobCid, the same form the window test looks for in the
	// description.
	const std::pair<const char*, const char*> texts[] = {
		{"Title", "A player has left"}, {"Description", "BobCid left the game. Their countries wait: continue without them, save "
														"the game, or give them to the computer."}};
	for (const auto& [name, text] : texts)
	{
		// A missing box and a control of another type both give null here, so the assertion stops
		// the test before SetText.
		auto* box = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, name));
		ASSERT_NE(box, nullptr) << name;
		box->SetText(text);
	}
	auto* computer = dynamic_cast<CGuiControl*>(window->FindButton("quit_button"));
	ASSERT_NE(computer, nullptr);
	// The button keeps the font it was loaded with; only its words change.
	computer->SetText("AI", computer->GetFont());
	window->Show();
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("player_lost.png")));
}
