// The front end drawn on headless OpenGL: the main menu once it has slid in, over its backdrop and under the title, on
// the smallest and on a wide screen, the credits three seconds after they open, an information dialog over the menu, the settings menu's video and game tabs, the hint that opens when a
// game starts, the screenshot F11 takes, and the multiplayer menu.

#include "FrontEndFixture.h"

#include "PixelImage.h"
#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndSettingsMenu.h"
#include "gui/GuiKind.h"
#include "gui/GuiPoint.h"
#include "gui/Icon.h"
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

// The front end on a screen of the sizes the game is made for.
template <int WIDTH, int HEIGHT>
class FrontEndScreenTest : public CFrontEndFixture
{
protected:
	void SetUp() override { SetUpFrontEnd(true, WIDTH, HEIGHT); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	CPixelImage Picture() { return ReadBackTarget(*m_Application->GetGraphics()->GetDevice()); }

	CIcon* RootIcon(const char* name) const { return dynamic_cast<CIcon*>(m_Idler->GetRootWindow()->Find(GUI_KIND_ICON, name)); }

	// The backdrop covers the screen and a pixel beyond, cut evenly on the sides or at the top and bottom; the title
	// stands centred at the top with the main menu centred under it.
	void ExpectMainMenuPlacement(SPoint backdrop, float backdropScale)
	{
		CIcon* picture = RootIcon(CFrontEndIdler::BACKDROP_ICON);
		CIcon* title = RootIcon(CFrontEndIdler::TITLE_ICON);
		ASSERT_NE(picture, nullptr);
		ASSERT_NE(title, nullptr);
		EXPECT_EQ(picture->GetPosition(), backdrop);
		EXPECT_FLOAT_EQ(picture->GetScale(), backdropScale);
		EXPECT_TRUE(title->IsShown());
		const SPoint titleSize = UnpackPoint(title->GetSpriteSize());
		EXPECT_EQ(title->GetPosition(), (SPoint{(WIDTH - titleSize.x) / 2, 0}));
		const SPoint menu = m_Idler->GetMainMenuWindow()->GetPosition();
		EXPECT_EQ(menu.x + m_Idler->GetMainMenuWindow()->GetSize().x / 2, WIDTH / 2);
		EXPECT_GE(menu.y, title->GetPosition().y + titleSize.y);
		EXPECT_LE(menu.y + m_Idler->GetMainMenuWindow()->GetSize().y, HEIGHT);
	}
};

using FrontEndSmallScreenTest = FrontEndScreenTest<1024, 768>;
using FrontEndWideScreenTest = FrontEndScreenTest<1920, 1080>;

TEST_F(FrontEndSmallScreenTest, TheMainMenuAfterItsSlideStandsUnderTheTitle)
{
	Start();
	SlideIn();
	EXPECT_EQ(m_Idler->GetMainMenuWindow()->GetPosition(), m_Idler->GetMainMenuHome());
	ExpectMainMenuPlacement(SPoint{-258, -1}, 770.0f / 1024.0f);
	EXPECT_TRUE(MatchesReference(Picture().Shrunk(2), Reference("main_menu_1024.png")));
}

TEST_F(FrontEndWideScreenTest, TheMainMenuAfterItsSlideStandsUnderTheTitle)
{
	Start();
	SlideIn();
	ExpectMainMenuPlacement(SPoint{-122, -1}, 1082.0f / 1024.0f);
	const CPixelImage picture = Picture();
	EXPECT_TRUE(MatchesReference(picture.Shrunk(4), Reference("main_menu_1920.png")));
	// The title and the menu's top at full size: the title's letters are drawn texel for pixel.
	EXPECT_TRUE(MatchesReference(picture.Cropped(960 - 256, 0, 512, 300), Reference("main_menu_1920_title.png")));
}

// The title belongs to the main menu and the backdrop to every panel but the game-setup screen, which shows the map.
TEST_F(FrontEndSmallScreenTest, TheTitleGoesWithTheMainMenuAndTheBackdropMakesWayForTheMap)
{
	Start();
	SlideIn();
	CIcon* title = RootIcon(CFrontEndIdler::TITLE_ICON);
	CIcon* backdrop = RootIcon(CFrontEndIdler::BACKDROP_ICON);
	ASSERT_NE(title, nullptr);
	ASSERT_NE(backdrop, nullptr);
	struct
	{
		int panel;
		bool title, backdrop;
	} cases[] = {{CFrontEndIdler::PANEL_MULTIPLAYER, false, true}, {CFrontEndIdler::PANEL_GAME_SETUP, false, false},
		{CFrontEndIdler::PANEL_CREDITS, false, true}, {CFrontEndIdler::PANEL_MAIN_MENU, true, true}};
	for (const auto& c : cases)
	{
		m_Idler->SwitchPanel(c.panel);
		EXPECT_EQ(title->IsShown(), c.title) << c.panel;
		EXPECT_EQ(backdrop->IsShown(), c.backdrop) << c.panel;
	}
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
