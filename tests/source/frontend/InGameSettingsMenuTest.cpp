// The settings menu of a running game of the sample world, over a recording device: opened from the game menu, its
// volume sliders acting each frame, and its back button closing both menus with the volumes taken back.
#include "application/GameMenu.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gamestate/MessageHandler.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/Scrollbar.h"

#include "../application/InGameFixture.h"

namespace
{
// Starts a game with the settings menu installed, then opens and leaves that menu through the
// idler and the game menu. The idler's frames carry slider values into the system settings, and
// Back restores the old ones. The menu's maker is global, so it is installed before Start and
// removed after the idler is gone.
class InGameSettingsMenuTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		// A fatal failure in the base SetUp only returns from that call, so it is asked for here.
		if (HasFatalFailure())
			return;
		CInGameSettingsMenuWindow::Install();
		Start();
		if (HasFatalFailure())
			return;
		m_Menu = dynamic_cast<CInGameSettingsMenuWindow*>(m_Idler->GetSettingsMenu());
		ASSERT_NE(m_Menu, nullptr);
	}

	void TearDown() override
	{
		// TearDown also runs after a SetUp that stopped early, when there may be no idler.
		if (m_Idler)
			m_Idler->Leave();
		m_Idler.reset();
		CInGameSettingsMenu::SetMaker(nullptr);
		CMessageHandler::DestroyInstance();
		InGameIdlerTest::TearDown();
	}

	CScrollbar* Slider(const char* name) const
	{
		CFixedWindow* audio = m_Menu->GetWindow()->GetSubWindow("menu_settings_AUDIO");
		return audio != nullptr ? dynamic_cast<CScrollbar*>(audio->Find(GUI_KIND_SCROLLBAR, name)) : nullptr;
	}

	// Borrowed from the idler, so not to be used once the idler is reset.
	CInGameSettingsMenuWindow* m_Menu = nullptr;
};
}

TEST_F(InGameSettingsMenuTest, OpensFromTheGameMenuAndBackClosesBothWithTheVolumesTakenBack)
{
	ASSERT_NE(m_Menu->GetWindow(), nullptr);
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Menu->GetWindow()->IsShown());
	// Set before the menu opens: this is the value Back must restore after the slider's 10.
	GetSystemSettings()->SetAmbientVolume(40.0f);
	m_Idler->GetMenu()->Open();
	m_Idler->OpenSettingsMenu();
	EXPECT_TRUE(m_Idler->IsSettingsMenuOpen());
	EXPECT_TRUE(m_Menu->GetWindow()->IsShown());
	EXPECT_FALSE(m_Idler->GetMenu()->IsPageShown("menu_panel"));
	EXPECT_GE(m_Menu->GetWindow()->GetPosition().y, 112) << "below the menu bar and the top bar";

	Slider("ambient_slider")->SetValue(10.0f, true, true);
	m_Idler->Frame(true);
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetAmbientVolume(), 10.0f);
	m_Menu->Back();
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetAmbientVolume(), 40.0f);
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
}

TEST_F(InGameSettingsMenuTest, TheGameMenuButtonLeavesAnOpenSettingsMenu)
{
	m_Idler->GetMenu()->Open();
	m_Idler->OpenSettingsMenu();
	// With the settings open, this call closes both menus.
	m_Idler->OpenGameMenu();
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
}
