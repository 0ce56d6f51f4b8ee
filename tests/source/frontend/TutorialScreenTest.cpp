// The tutorial as the player sees it, headless on the sample world: how a page window is laid out, the chapter list
// of the front end, and the whole tutorial played from the chapter list to the end of the game by clicks and map
// actions.

#include "FrontEndFixture.h"

#include "application/GameDatabases.h"
#include "application/InGameIdler.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapter.h"
#include "frontend/TutorialChapterEntry.h"
#include "frontend/TutorialChapterScreen.h"
#include "frontend/TutorialPage.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/Localise.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"
#include "warviews/InGameWarViews.h"

#include <memory>
#include <string>

namespace
{
// Builds tutorial windows and pages from script text, and drives the chapter screen and a launched
// game by simulated clicks, frame by frame. SetUp prepares the databases, the state and the
// session and installs the chapter screen, the tutorial and the war views; tests that need the
// running front end call Start themselves. Screen and EntryButton work on the front end's idler,
// while Game and the helpers built on it need the launched game, so which of them may be called
// depends on the stage a test has reached.
class TutorialScreenTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		SetUpFrontEnd(false);
		LoadGameDatabases();
		InitGameState();
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
		CTutorialChapterScreen::Install();
		CTutorial::Install();
		CInGameWarViews::Install();
	}
	void TearDown() override
	{
		// The makers are set on the classes, not on this fixture, and would otherwise outlast the
		// test.
		CInGameTutorial::SetMaker(nullptr);
		CInGameViews::SetMaker(nullptr);
		CFrontEndFixture::TearDown();
		DestroyGameDatabases();
	}

	template<class T>
	static std::unique_ptr<T> ReadBlock(const std::string& text)
	{
		auto object = std::make_unique<T>();
		CScriptReader reader(new CTextLexer(text, "tutorial/test.txt"), "test", true);
		reader.ReadTopLevel(*object);
		return object;
	}

	// The cast to a reference throws if the panel is of another type, so callers need no null
	// check.
	CTutorialChapterScreen& Screen() const
	{
		return dynamic_cast<CTutorialChapterScreen&>(*m_Idler->GetPanel(CFrontEndIdler::PANEL_TUTORIAL));
	}
	// A missing box reads as an empty string, so a comparison with a real text fails instead of
	// crashing.
	std::string Text(const char* name) const
	{
		const auto* box = dynamic_cast<const CTextBox*>(Screen().GetWindow()->FindChild(name));
		return box != nullptr ? box->GetText() : std::string();
	}
	// The number counts from 1, as the chapters do, so 2 reads element 1. The entry must exist.
	CGuiButton* EntryButton(int number) const
	{
		return dynamic_cast<CGuiButton*>(Screen().GetEntries()[static_cast<std::size_t>(number - 1)]->GetButton());
	}

	// The running game, once the front end has launched it.
	CInGameIdler& Game() const { return dynamic_cast<CInGameIdler&>(*m_Application->GetIdler()); }
	// Usable only while the game has a tutorial; check HasTutorial first once it may have ended.
	CTutorial& RunningTutorial() const { return dynamic_cast<CTutorial&>(*Game().GetTutorial()); }
	// Looked up anew at each call, because frames change the current page and chapter; a kept
	// reference would stay with the page left behind.
	CTutorialPage& Page() const { return *RunningTutorial().GetCurrentChapter()->GetCurrentPage(); }
	// Moves the hand-set clock by 0.05 seconds before each frame, so two frames make a tenth of a
	// second. A failed frame ends this helper but not the test that called it.
	void GameFrames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			CHandClock::Seconds() += 0.05;
			ASSERT_TRUE(m_Application->RunFrame());
		}
	}
	// A press and a release over the page's button of that index, in frames of their own.
	void ClickPageButton(int index)
	{
		auto* button = dynamic_cast<CGuiButton*>(Page().GetWindow()->FindChild("button_" + std::to_string(index)));
		ASSERT_NE(button, nullptr);
		const SPoint corner = button->GetScreenPosition();
		// A little right of and below the corner, so that the point lies on the button. A frame
		// runs with the mouse there before the press is queued.
		m_Mouse->m_At = SPoint{corner.x + 20, corner.y + 12};
		GameFrames(1);
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
			Game().QueueInputEvent(event);
			GameFrames(1);
		}
	}
	void Select(CTooltipSource& item)
	{
		Game().ClearSelection();
		Game().AddToSelection(&item);
	}
	CUnit& PlayerUnit(const std::string& name) const
	{
		for (CUnit* unit : Game().GetPlayerTag().GetCountry()->GetUnits().ToVector())
			if (unit->GetName() == name)
				return *unit;
		throw std::runtime_error("no unit " + name);
	}
	int PageIndex() const { return Page().GetIndex(); }
};
}

TEST_F(TutorialScreenTest, APageWindowIsSizedAroundWhatItHolds)
{
	// The width is the button's right edge plus 40: 128 + 40 = 168 without a position, and 100 +
	// 128 + 40 = 268 with x = 100. The height stays 60 because y is 0. A title alone, like an
	// empty block, makes no window.
	const struct
	{
		const char* window;
		bool built;
		int height;
		int width;
	} cases[] = {
		{"option = { button = \"TutorialContinueButton\" action = \"continue\" }", true, 60, 128 + 40},
		{"option = { button = \"TutorialContinueButton\" action = \"continue\" position = { x = 100 y = 0 } }", true, 60, 228 + 40},
		{"title = \"TUT1_P1_TITLE\"", false, 0, 0},
		{"", false, 0, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.window);
		auto window = ReadBlock<CTutorialWindow>(c.window);
		window->Build("TutorialPageWindow");
		// Fatal, so that the block below never reaches through a null window.
		ASSERT_EQ(window->GetWindow() != nullptr, c.built);
		if (c.built)
		{
			EXPECT_EQ(window->GetWindow()->GetSize().y, c.height);
			EXPECT_EQ(window->GetWindow()->GetSize().x, c.width) << "the button's offset and width";
			EXPECT_FALSE(window->IsShown()) << "built hidden";
		}
	}
}

TEST_F(TutorialScreenTest, AButtonsTooltipIsItsOptionsAndTheContinueButtonWaitsForItsPress)
{
	// Options are numbered from 0 in the order written and their buttons are named after that
	// number, so button_1 is the minimise button. There is no option 2, and its tooltip is empty.
	auto page = ReadBlock<CTutorialPage>("option = { button = \"TutorialContinueButton\" action = \"continue\" tooltip = \"TUT_BAS_CONTINUE_TIP\" }"
										 "option = { button = \"TutorialMinimiseButton\" action = \"minimize\" tooltip = \"TUT_BAS_MINIMISE_TIP\" }");
	page->Build("TutorialPageWindow", false, true, CCountryTag());
	EXPECT_EQ(page->GetOptionTooltip(1), Localise("TUT_BAS_MINIMISE_TIP"));
	EXPECT_EQ(page->GetOptionTooltip(2), "");
	EXPECT_EQ(page->FindOptionButton(*page->GetWindow()->FindChild("button_1")), 1);
	EXPECT_FALSE(page->CheckComplete()) << "waits for its continue button";
	// Called directly in place of a click. The page has no trigger, so this press is all it waits
	// for.
	page->OnContinue();
	EXPECT_TRUE(page->CheckComplete());
}

TEST_F(TutorialScreenTest, TheChapterListNamesEachChapterAndPlayWaitsForAChoice)
{
	Start();
	SlideIn();
	ClickMenu("tutorial_button");
	ASSERT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_TUTORIAL);
	EXPECT_TRUE(Screen().GetWindow()->IsVisible());
	EXPECT_EQ(Text("tutorial_title"), Localise("TUT_BAS_SELECT_CHAPTER_TITLE"));
	// Fatal, because EntryButton reads the list without checking its length.
	ASSERT_EQ(Screen().GetEntries().size(), 2u);
	EXPECT_EQ(EntryButton(1)->GetButtonText(), Localise("TUT1_BUTTON"));
	EXPECT_EQ(EntryButton(2)->GetButtonText(), Localise("TUT2_BUTTON"));
	EXPECT_TRUE(Button(Screen().GetWindow(), "play_button")->IsDisabled());

	// This chapter gives no button text, so its entry falls back to the general chapter word
	// followed by 3.
	auto chapter = ReadBlock<CTutorialChapter>("index = 3 country = FRA");
	CTutorialChapterEntry entry(Screen(), *m_Application->GetGuiManager(), *chapter, 3);
	EXPECT_EQ(dynamic_cast<CGuiButton*>(entry.GetButton())->GetButtonText(), Localise("TUT_CHAPTER") + "3");

	Click(EntryButton(2));
	// Choosing an entry already marks the state as a tutorial, before play is pressed, so the back
	// button has to take the mark away again.
	EXPECT_TRUE(CGameState::GetInstance()->IsTutorial());
	EXPECT_EQ(CGameState::GetInstance()->GetTutorialChapter(), 2);
	EXPECT_FALSE(Button(Screen().GetWindow(), "play_button")->IsDisabled());
	EXPECT_EQ(Text("tutorial_title"), Localise("TUT2_TITLE"));
	EXPECT_EQ(Text("tutorial_desc"), Localise("TUT2_DESC1") + "\n");

	Click(Button(Screen().GetWindow(), "back_button"));
	EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
	EXPECT_FALSE(CGameState::GetInstance()->IsTutorial());
}

TEST_F(TutorialScreenTest, BothChaptersArePlayedFromTheChapterListToTheEndOfTheGame)
{
	Start();
	SlideIn();
	ClickMenu("tutorial_button");
	Click(EntryButton(1));
	Click(Button(Screen().GetWindow(), "play_button"));
	ASSERT_TRUE(m_Idler->IsLaunchRequested());
	// The cast drops the fraction, so a clock at 12.35 gives the seed 12. The comparison must come
	// before further frames move the clock.
	EXPECT_EQ(GetSynchedRandomSeed(), static_cast<int32_t>(CHandClock::Seconds())) << "the system clock's whole seconds";
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), NBase::START_DATE) << "a chapter without a date starts at the first date";
	// The front end is left and destroyed by hand here. From now on m_Idler is null, so Screen and
	// EntryButton may no longer be called.
	m_Idler->Leave();
	m_Idler.reset();
	// After these frames the application's idler is the launched game, which Game relies on.
	GameFrames(2);
	ASSERT_TRUE(Game().HasTutorial());
	EXPECT_EQ(Game().GetPlayerTag().GetText(), std::string("FRA"));

	// Chapter 1: hide the page and bring it back, continue, select Desstead, open the economy tab, continue.
	EXPECT_EQ(PageIndex(), 1);
	EXPECT_TRUE(Page().IsShown());
	EXPECT_TRUE(Game().IsPaused()) << "a page pauses unless it says otherwise";
	std::string tooltip;
	ASSERT_TRUE(RunningTutorial().GetTooltip(*Page().GetWindow()->FindChild("button_1"), tooltip));
	EXPECT_EQ(tooltip, Localise("TUT_BAS_MINIMISE_TIP"));
	// Minimising hides the window but does not finish the page: it stays the current one until
	// button_0 is pressed below.
	ClickPageButton(1);
	EXPECT_FALSE(Page().IsShown());
	CGuiButton* restore = Button(RunningTutorial().GetMinimisedButton(), "maximise_button");
	ASSERT_NE(restore, nullptr);
	EXPECT_TRUE(RunningTutorial().GetMinimisedButton()->IsVisible());
	// Brought back by a direct call; of the maximise button the test checks that it exists and
	// that its window shows.
	RunningTutorial().RestorePage();
	GameFrames(1);
	EXPECT_TRUE(Page().IsShown());
	EXPECT_FALSE(RunningTutorial().GetMinimisedButton()->IsVisible());
	ClickPageButton(0);
	ASSERT_EQ(PageIndex(), 2);
	// No frame runs between the toggle and the check, so the toggle itself must be refused;
	// waiting for the page to restore the pause would be too late.
	Game().TogglePause();
	EXPECT_TRUE(Game().IsPaused()) << "this page may not be unpaused";
	Select(*CGameState::GetInstance()->FindProvince(307));
	// Conditions are looked at when a frame runs, so the selection turns the page only now.
	GameFrames(1);
	ASSERT_EQ(PageIndex(), 3);
	Game().OpenCountryTab(3, 0);
	GameFrames(1);
	ASSERT_EQ(PageIndex(), 4);
	// One frame both finishes page 3 because the tab is open and enters page 4, which closes it;
	// -1 stands for no open tab.
	EXPECT_EQ(Game().GetViews()->GetOpenCountryTab(), -1) << "the page closes the economy tab";
	ClickPageButton(0);

	// Chapter 2: select the army, a regiment joins, unpause, continue.
	ASSERT_EQ(RunningTutorial().GetCurrentPosition(), 1);
	ASSERT_EQ(PageIndex(), 1);
	Select(PlayerUnit("Royal Army of Frankmark"));
	GameFrames(1);
	ASSERT_EQ(PageIndex(), 2);
	EXPECT_EQ(PlayerUnit("Tutorial Guard").GetLocation()->GetId(), 307) << "raised by the page";
	ClickPageButton(0);
	ASSERT_EQ(PageIndex(), 3);
	// Unlike on page 2 of the first chapter, the toggle goes through here, and the running game is
	// what this page waits for.
	Game().TogglePause();
	GameFrames(1);
	ASSERT_EQ(PageIndex(), 4);
	ClickPageButton(0);
	EXPECT_FALSE(Game().HasTutorial());
	EXPECT_FALSE(CGameState::GetInstance()->IsTutorial());
	ASSERT_NE(m_Application->GetPendingIdler(), nullptr) << "the game has ended";
	// The null cast shows that what comes next is not another game.
	EXPECT_EQ(dynamic_cast<CInGameIdler*>(m_Application->GetPendingIdler()), nullptr);
}
