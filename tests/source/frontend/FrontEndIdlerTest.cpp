// The front end's frames on a recording device: the timing of the frames and the main menu's slide, the main
// menu's buttons clicked, the exit, the information dialog and the credits page.

#include "FrontEndFixture.h"

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "dialogs/CreditsWindow.h"
#include "dialogs/ViewContext.h"
#include "frontend/CreditsPanel.h"
#include "frontend/MainMenuPanel.h"
#include "frontend/MultiplayerMenu.h"
#include "dialogs/Dialog.h"
#include "frontend/NetworkRole.h"
#include "gui/GuiControl.h"

namespace
{
// A panel of a later part of the front end, counting what the front end asks of it.
class CCountingPanel : public CFrontEndPanel
{
public:
	// The tallies live in the fixture, so a test reads them without reaching into a panel that the
	// front end owns.
	struct SCounts
	{
		int opened = 0;
		int closed = 0;
		int resets = 0;
	};
	CCountingPanel(CFrontEndIdler& owner, SCounts& counts) : CFrontEndPanel(owner), m_Counts(counts) {}
	void Activate() override {}
	void Open() override { ++m_Counts.opened; }
	void Close() override { ++m_Counts.closed; }
	void Reset() override { ++m_Counts.resets; }

private:
	SCounts& m_Counts;
};

class FrontEndIdlerTest : public CFrontEndFixture
{
protected:
	void SetUp() override { SetUpFrontEnd(false); }

	// Called before Start, so that the front end finds the maker. The maker holds the fixture's
	// pointer; the base TearDown clears it while m_Counts still stands.
	void InstallCountingPanel(int number)
	{
		CFrontEndIdler::SetPanelMaker(number, [this, number](CFrontEndIdler& owner) {
			return std::make_unique<CCountingPanel>(owner, m_Counts[number]);
		});
	}

	CCountingPanel::SCounts m_Counts[CFrontEndIdler::PANEL_COUNT];
};

class FrontEndPlacementTest : public CFrontEndFixture
{
protected:
	void SetUp() override { SetUpFrontEnd(false, 1920, 1080); }
};
}

// On a wide screen the menus stand centred under its top edge, as on the smallest one; the main menu under the title.
TEST_F(FrontEndPlacementTest, TheMenusStandCentredOnAWideScreen)
{
	Start();
	SlideIn();
	// The middle of 1920 is 960, and a centred window starts half its width to the left of it: 80
	// for the main menu, 180 for the multiplayer one.
	EXPECT_EQ(m_Idler->GetMainMenuWindow()->GetPosition(), (SPoint{960 - 80, 256}));
	const auto* multiplayer = dynamic_cast<CMultiplayerMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_MULTIPLAYER));
	ASSERT_NE(multiplayer, nullptr);
	EXPECT_EQ(multiplayer->GetMenuWindow()->GetPosition(), (SPoint{960 - 180, 60}));
}

TEST_F(FrontEndIdlerTest, TheFirstFrameCountsNoTimeAndALongFrameAtMostAFifthOfASecond)
{
	// With both start times at zero the slide waits for nothing, and at 100 a second a frame's
	// travel is easy to work out.
	NFrontend::GUI_START_MOVE_TIME = 0.0f;
	NFrontend::CAMERA_START_MOVE_TIME = 0.0f;
	NFrontend::GUI_MOVE_SPEED = 100.0f;
	// The clock already stands at 3 seconds when the front end is made, so a first frame that
	// measured from zero would show 3 seconds instead of none.
	CHandClock::Seconds() = 3.0;
	CFrontEndIdler& idler = Start();
	EXPECT_EQ(idler.GetFrameSeconds(), 0.0f) << "the first frame";
	const SPoint home = idler.GetMainMenuHome();
	ASSERT_EQ(idler.GetMainMenuWindow()->GetPosition().y, home.y + CFrontEndIdler::SLIDE_DISTANCE);
	// One frame of half a second tells two measures apart: the frame's own length stays 0.5, while
	// the front end's running time takes in only 0.2 of it. The slide goes by the first, so it
	// moves 100 * 0.5 = 50 pixels and not 20.
	Frame(0.5);
	EXPECT_FLOAT_EQ(idler.GetFrameSeconds(), 0.5f);
	EXPECT_FLOAT_EQ(idler.GetFrontEndSeconds(), 0.2f);
	EXPECT_EQ(idler.GetMainMenuWindow()->GetPosition().y, home.y + CFrontEndIdler::SLIDE_DISTANCE - 50) << "the slide takes the whole frame";
	// Eight more such frames offer 400 pixels of travel, so the menu has to stop exactly at its
	// home instead of running past it.
	for (int frame = 0; frame < 8; ++frame)
	{
		Frame(0.5);
		EXPECT_GE(idler.GetMainMenuWindow()->GetPosition().y, home.y) << frame;
	}
	EXPECT_EQ(idler.GetMainMenuWindow()->GetPosition(), home);
}

TEST_F(FrontEndIdlerTest, SkippedFramesCountNoTimeAndASmallerSkipLeavesALargerOne)
{
	CFrontEndIdler& idler = Start();
	// The larger request stands: 3 and then 1 leaves 3, neither 1 nor a sum of 4.
	idler.SkipFrameTime(3);
	idler.SkipFrameTime(1);
	EXPECT_EQ(idler.GetSkipCount(), 3);
	for (int frame = 0; frame < 3; ++frame)
	{
		Frame(0.1);
		EXPECT_EQ(idler.GetFrameSeconds(), 0.0f) << frame;
	}
	// The clock ran on during the skipped frames, yet this frame counts only its own 0.1 and not
	// the 0.4 since the last counted one. The tolerance takes up the rounding of the summed clock.
	Frame(0.1);
	EXPECT_NEAR(idler.GetFrameSeconds(), 0.1f, 1e-5f);
}

TEST_F(FrontEndIdlerTest, TheMainMenuButtonsOpenTheirPanels)
{
	for (int number : {CFrontEndIdler::PANEL_GAME_SETUP, CFrontEndIdler::PANEL_MULTIPLAYER})
		InstallCountingPanel(number);
	CFrontEndIdler& idler = Start();
	SlideIn();
	// A role other than the expected one is set first, so the check after the click proves that
	// the button changed it.
	SetNetworkRole(NETWORK_ROLE_CLIENT);
	ClickMenu("single_player_button");
	EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_SINGLE);
	EXPECT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP);
	EXPECT_EQ(m_Counts[CFrontEndIdler::PANEL_GAME_SETUP].resets, 1) << "the setup starts afresh";
	EXPECT_EQ(m_Counts[CFrontEndIdler::PANEL_GAME_SETUP].opened, 1);
	EXPECT_FALSE(idler.GetMainMenuWindow()->IsShown());
	idler.SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	ClickMenu("multi_player_button");
	EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_HOST);
	EXPECT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_MULTIPLAYER);
	EXPECT_EQ(m_Counts[CFrontEndIdler::PANEL_MULTIPLAYER].resets, 0);
	EXPECT_EQ(m_Counts[CFrontEndIdler::PANEL_GAME_SETUP].resets, 1);
}

TEST_F(FrontEndIdlerTest, AButtonWhosePanelIsMissingDoesNothing)
{
	CFrontEndIdler& idler = Start();
	SlideIn();
	for (const char* button : {"tutorial_button"})
	{
		ClickMenu(button);
		EXPECT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU) << button;
		EXPECT_TRUE(idler.GetMainMenuWindow()->IsShown()) << button;
	}
}

TEST_F(FrontEndIdlerTest, TheNudgeButtonStaysHidden)
{
	CFrontEndIdler& idler = Start();
	CGuiButton* nudge = Button(idler.GetMainMenuWindow(), "nudge_button");
	ASSERT_NE(nudge, nullptr);
	// Shown by hand, the button is hidden again by the next frame, so the hiding is not done just
	// once at the start.
	nudge->Show();
	Frame();
	EXPECT_FALSE(nudge->IsShown());
}

TEST_F(FrontEndIdlerTest, ExitDisablesTheMenuAndEndsTheProgramAfterTheFrame)
{
	CFrontEndIdler& idler = Start();
	SlideIn();
	// Click runs only the idler's own frames, so the quit request checked below is raised from
	// within them, by the end of the frame that took the release.
	ClickMenu("exit_button");
	EXPECT_TRUE(idler.IsExitRequested());
	for (const char* name : CMainMenuPanel::MENU_BUTTONS)
		EXPECT_TRUE(Button(idler.GetMainMenuWindow(), name)->IsDisabled()) << name;
	EXPECT_EQ(m_Application->GetMouse()->GetCursor(), 1) << "the busy cursor";
	EXPECT_TRUE(m_Application->IsQuitRequested());
}

TEST_F(FrontEndIdlerTest, CreditsScrollAndTheirBackButtonReturnsToTheMainMenu)
{
	CFrontEndIdler& idler = Start();
	SlideIn();
	ClickMenu("credits_button");
	ASSERT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_CREDITS);
	CCreditsWindow* credits = static_cast<CCreditsPanel*>(idler.GetPanel(CFrontEndIdler::PANEL_CREDITS))->GetWindow();
	ASSERT_NE(credits, nullptr);
	EXPECT_GE(credits->GetLines().size(), 40U);
	const float start = credits->GetBoxY(0);
	// One frame of a full second scrolls the box by the whole SPEED, so the credits go by the
	// uncapped frame time; the capped running time would give a fifth of it.
	Frame(1.0);
	EXPECT_FLOAT_EQ(credits->GetBoxY(0), start - CCreditsWindow::SPEED);
	Click(Button(credits->GetWindow(), "back_button"));
	EXPECT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
	EXPECT_FALSE(credits->GetWindow()->IsShown());
	EXPECT_TRUE(idler.GetMainMenuWindow()->IsShown());
}

TEST_F(FrontEndIdlerTest, AnInformationDialogShowsOverTheFrontEndUntilItsButton)
{
	CFrontEndIdler& idler = Start();
	idler.AddInfoPopup("The title", "The text");
	ASSERT_EQ(idler.GetContext()->GetPopups().size(), 1U);
	// The context's list owns the dialog and this pointer is only borrowed, so after the click the
	// test looks at the list alone.
	auto* dialog = dynamic_cast<CDialog*>(idler.GetContext()->GetPopups().front().get());
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->GetWindow(), nullptr);
	Frame();
	Click(dynamic_cast<CGuiButton*>(dialog->GetAgreeButton()));
	Frame();
	EXPECT_TRUE(idler.GetContext()->GetPopups().empty());
}

TEST_F(FrontEndIdlerTest, StartGameRaisesTheStartRequestAndTheCommandsReachTheFrontEnd)
{
	CFrontEndIdler& idler = Start();
	EXPECT_EQ(CGameState::GetInstance()->GetIdler(), &idler);
	EXPECT_TRUE(idler.IsFrontEnd());
	EXPECT_FALSE(idler.IsStartRequested());
	CGameState::GetInstance()->GetIdler()->StartGame();
	EXPECT_TRUE(idler.IsStartRequested());
}

// Input passes between frames, as the main loop runs them for clicks waiting at other places: a click of two passes
// opens the credits before any frame; back on the main menu, exit ends the passes, the program leaving.
TEST_F(FrontEndIdlerTest, AClickOfInputPassesActsBeforeTheFrameAndExitEndsThePasses)
{
	CFrontEndIdler& idler = Start();
	SlideIn();
	// No frame runs in here, so the clock stands still and TakeInput alone handles the press and
	// the release. A failed ASSERT leaves just the lambda, and the test goes on after it.
	const auto clickInPasses = [&](const char* name) {
		CGuiButton* button = Button(idler.GetMainMenuWindow(), name);
		ASSERT_NE(button, nullptr);
		m_Mouse->m_At = SPoint{button->GetScreenPosition().x + 20, button->GetScreenPosition().y + 12};
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
			idler.QueueInputEvent(event);
			ASSERT_TRUE(idler.TakeInput()) << name;
		}
	};
	clickInPasses("credits_button");
	EXPECT_EQ(idler.GetCurrentPanel(), CFrontEndIdler::PANEL_CREDITS);
	idler.SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	Frame();
	clickInPasses("exit_button");
	EXPECT_TRUE(idler.IsExitRequested());
	// The two passes that took the exit click still returned true, as the lambda asserts; the
	// refusal starts with the pass after them.
	EXPECT_FALSE(idler.TakeInput());
}
