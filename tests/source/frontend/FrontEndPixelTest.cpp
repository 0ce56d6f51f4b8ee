// The front end drawn on headless OpenGL: the main menu once it has slid in, the credits three seconds after they
// open, an information dialog over the menu, the settings menu's video and game tabs, the hint that opens when a
// game starts, the screenshot F11 takes, and the multiplayer menu.

#include "FrontEndFixture.h"

#include "PixelImage.h"
#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndSettingsMenu.h"
#include "rules/Localise.h"

#include <filesystem>

namespace
{
class FrontEndPixelTest : public CFrontEndFixture
{
protected:
	void SetUp() override { SetUpFrontEnd(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	CPixelImage Picture() { return ReadBackTarget(*m_Application->GetGraphics()->GetDevice()); }
};
}

TEST_F(FrontEndPixelTest, TheMainMenuAfterItsSlide)
{
	Start();
	SlideIn();
	EXPECT_EQ(m_Idler->GetMainMenuWindow()->GetPosition(), m_Idler->GetMainMenuHome());
	EXPECT_TRUE(MatchesReference(Picture(), Reference("main_menu.png")));
}

TEST_F(FrontEndPixelTest, TheCreditsThreeSecondsAfterTheyOpen)
{
	Start();
	SlideIn();
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_CREDITS);
	for (int frame = 0; frame < 30; ++frame)
		Frame(0.1);
	EXPECT_TRUE(MatchesReference(Picture(), Reference("credits_3s.png")));
}

TEST_F(FrontEndPixelTest, AnInformationDialogOverTheMenu)
{
	Start();
	SlideIn();
	m_Idler->AddInfoPopup(Localise("OOS_TITLE"), Localise("OOS_DESC"));
	Frame();
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("info_dialog.png")));
}

TEST_F(FrontEndPixelTest, F11WritesOnePictureAndSaysSoForFifteenFrames)
{
	Start();
	PressKey(CFrontEndIdler::KEY_SCREENSHOT);
	Frame();
	const std::filesystem::path written = m_Data.GetHome().Path() / "Kestrun/Probe" / m_Idler->GetLastScreenshot();
	EXPECT_EQ(m_Idler->GetLastScreenshot(), "Screenshots/Talvora_1.png");
	EXPECT_TRUE(std::filesystem::is_regular_file(written)) << written;
	int shown = 0;
	for (int frame = 0; frame < 20; ++frame)
	{
		Frame();
		shown += m_Idler->GetShownStatus() == Localise("SCREENSHOT_TAKEN") ? 1 : 0;
	}
	EXPECT_EQ(shown, CFrontEndIdler::STATUS_FRAMES);
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(written.parent_path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(FrontEndPixelTest, TheMultiplayerMenuWithTheLastPlayerName)
{
	CSettings::GetInstance()->SetLastPlayer("Anna");
	Start();
	SlideIn();
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
	Frame();
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("multiplayer_menu.png")));
}

TEST_F(FrontEndPixelTest, TheSettingsMenusVideoAndGameTabs)
{
	GetSystemSettings()->GetGraphics().GetResolutions() = {{1024, 768, {60}}, {SCREEN_WIDTH, SCREEN_HEIGHT, {60, 75}}};
	GetSystemSettings()->GetGraphics().SetRefreshRate(75);
	Start();
	SlideIn();
	ClickMenu("settings_button");
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("settings_video.png")));
	auto* menu = dynamic_cast<CFrontEndSettingsMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_SETTINGS));
	ASSERT_NE(menu, nullptr);
	Click(Button(menu->GetWindow(), "settings_tab_1"));
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("settings_game.png")));
}

TEST_F(FrontEndPixelTest, TheFirstPageOfTheHintAGameStartsWith)
{
	Start();
	SlideIn();
	CHintManager& hints = CHintManager::GetInstance();
	hints.ReadSwitches();
	hints.StartGame(*m_Application->GetGuiManager(), true);
	Frame();
	Frame();
	const bool matches = MatchesReference(Picture(), Reference("hint_splash.png"));
	hints.EndGame();
	EXPECT_TRUE(matches);
}
