// The context help on a recording device: reading the hint definitions, the pages and controller of a hint window,
// the help buttons, the exclamation marks and the two switches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../application/MountedFolder.h"
#include "CapturedLog.h"
#include "HandClock.h"
#include "TestFonts.h"
#include "core/LogChannels.h"
#include "dialogs/HintManager.h"
#include "gamestate/GameState.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
// Drives the context help from definition text to visible windows: reading fills the manager's
// list of hints, and starting a game makes their windows from the loaded interface. Help buttons
// and exclamation marks then open and close those windows, while the two switches and the seen
// flags go through the settings file. The manager is a single instance that outlives each test, so
// the fixture reads its own definitions on the way in and empties the list on the way out.
const char* const HINT_TEST_DEFINITIONS = R"(
one_page = { window = "HintsWindow" page = { title = "ONE_TITLE" text = "ONE_TEXT" } }
Three_Pages = {
	window = "HintsWindow"
	close_on = "anything"
	page = { title = "PAGE_1" text = "A" }
	page = { title = "PAGE_2" text = "B" sprite = "GFX_hint_exclamation" }
	page = { title = "PAGE_3" }
}
menubar = { window = "HintsWindow" page = { title = "MENU" } }
)";

// Holds an interface built from the sample data, with a hand-driven clock and fresh settings, and
// a help manager already started on it.
class HintManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CHandClockSystem);
		SetSystemSettings(new CSettings);
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		for (const char* gfx : {"interface/core.gfx", "interface/hints.gfx"})
			ASSERT_TRUE(m_Graphics->ReadGfxFile(gfx)) << gfx;
		m_Graphics->LoadAllTypes();
		m_Gui = std::make_unique<CGuiManager>(*m_Graphics);
		for (const char* gui : {"interface/core.gui", "interface/hints.gui"})
			ASSERT_TRUE(m_Gui->ReadFile(gui)) << gui;
		m_Gui->ResolveTypes();
		// Takes the switches from the new settings, so one turned off by an earlier test does not
		// carry over.
		Manager().ReadSwitches();
		Read(HINT_TEST_DEFINITIONS);
		// Comes after the definitions are read and the window types resolved, as the hint windows
		// are made from both. False keeps the welcome hint from opening.
		Manager().StartGame(*m_Gui, false);
	}

	void TearDown() override
	{
		// Ends the game before the GUI manager goes, since the hints hold windows made by it.
		Manager().EndGame();
		// Reading an empty text leaves the lasting manager without hints.
		Read("");
		m_Gui.reset();
		m_Graphics.reset();
		// Also drops the tutorial flag that one of the tests sets.
		CGameState::DestroyInstance();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		SetSystemSettings(nullptr);
		DestroySystemInterface();
	}

	static CHintManager& Manager() { return CHintManager::GetInstance(); }

	// Replaces the whole list of hints instead of adding to it. The name given to the lexer is the
	// one that error lines show.
	static void Read(const char* text)
	{
		CScriptReader reader(new CTextLexer(text, "hints.txt"), "UNNAMED_SESSION", true);
		Manager().Read(reader);
	}

	// Finds a hint whatever the case of its name: "ONE_PAGE" finds one_page. The name must exist,
	// because a miss is reported but the pointer is still followed.
	CHintWindow& Hint(const char* name) const
	{
		CHintWindow* hint = Manager().FindHint(name);
		EXPECT_NE(hint, nullptr) << name;
		return *hint;
	}

	// A button of a window type of the interface, standing in for a view's help button.
	CGuiControl* MakeHelpButton()
	{
		// Each call makes a window of its own, so two buttons from here are separate controls
		// despite their equal names.
		CFixedWindow* window = m_Gui->CreateWindow("menubar_exclamation_overlay");
		window->Show();
		return dynamic_cast<CGuiControl*>(window->FindChild("menubar"));
	}

	std::string SavedSettings() const
	{
		// If nothing has been saved yet the file can't be opened and the result is an empty
		// string.
		std::ifstream file(m_Data.GetHome().Str() + "/Kestrun/Probe/settings.txt");
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Gui;
};
}

TEST_F(HintManagerTest, AnEntryWithoutWindowEndsTheReadingWithTheHintsBeforeIt)
{
	CCapturedLog log;
	Read("first = { window = \"HintsWindow\" }\nsecond = { window = \"HintsWindow\" }\nthird = { page = { } }\n"
		 "fourth = { window = \"HintsWindow\" }\n");
	EXPECT_EQ(Manager().GetHints().size(), 2U);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1U);
	EXPECT_NE(errors[0].find("hints.txt:3: Failed to read hint window third"), std::string::npos) << errors[0];
}

TEST_F(HintManagerTest, TheSampleHintsReadWithoutAnErrorLine)
{
	CCapturedLog log;
	// With one argument the lexer opens the named file, while the helper above passes the text
	// itself.
	CScriptReader reader(new CTextLexer("common/hints.txt"), "UNNAMED_SESSION", true);
	Manager().Read(reader);
	// The number of entries in the sample file; adding or removing a hint there changes it.
	EXPECT_EQ(Manager().GetHints().size(), 39U);
	for (std::uint32_t channel : {LOG_ERROR, LOG_VANTOR_ERROR})
		EXPECT_EQ(log.On(channel), std::vector<std::string>()) << channel;
	// Every hint but the welcome has the window of its exclamation mark.
	for (const std::unique_ptr<CHintWindow>& hint : Manager().GetHints())
		if (hint->GetName() != CHintManager::SPLASH_HINT)
			EXPECT_NE(m_Gui->FindType(hint->GetName() + "_exclamation_overlay"), nullptr) << hint->GetName();
}

TEST_F(HintManagerTest, PageButtonsShowWhereThereIsAPageToGoTo)
{
	CHintWindow& one = Hint("ONE_PAGE");
	ASSERT_NE(one.GetWindow(), nullptr);
	// A hint with one page hides both arrows. With several pages they stay visible and are
	// disabled at the ends, as the table below shows.
	EXPECT_FALSE(one.FindControl("prev_page")->IsShown());
	EXPECT_FALSE(one.FindControl("next_page")->IsShown());

	CHintWindow& three = Hint("three_pages");
	ASSERT_EQ(three.GetPageCount(), 3);
	// Page 0 has nothing before it and page 2 nothing after it; page 1 leaves both arrows usable.
	const struct
	{
		int page;
		bool previousDisabled;
		bool nextDisabled;
	} cases[] = {{0, true, false}, {1, false, false}, {2, false, true}};
	for (const auto& c : cases)
	{
		three.SelectPage(c.page);
		EXPECT_EQ(three.FindControl("prev_page")->IsDisabled(), c.previousDisabled) << c.page;
		EXPECT_EQ(three.FindControl("next_page")->IsDisabled(), c.nextDisabled) << c.page;
		// Selecting a page must also hide the one shown before, so all three are looked at each
		// time.
		for (int page = 0; page < 3; ++page)
			EXPECT_EQ(three.GetPage(page).GetWindow()->IsShown(), page == c.page) << c.page << " " << page;
	}
	three.SelectPage(0);
	const CTooltipInfo next = three.GetTooltip(*three.FindControl("next_page"));
	// From page index 0 the next page is the second of three, counted from 1 for the player; its
	// title becomes the description.
	EXPECT_EQ(next.text, Localise("HINT_NEXT_PAGE") + " (2/3)");
	EXPECT_EQ(next.description, "PAGE_2");
	EXPECT_EQ(three.GetTooltip(*three.FindControl("prev_page")).text, Localise("HINT_PREV_PAGE"));
	EXPECT_EQ(three.GetTooltip(*three.FindControl("button_close")).text, Localise("HINTS_CLOSE"));
	// The hint itself answers even when closed, as the lines above rely on, but the manager passes
	// the question on only to a hint that is shown.
	EXPECT_EQ(Manager().GetTooltip(*three.FindControl("button_close")).text, "") << "a closed window answers nothing";
}

TEST_F(HintManagerTest, ItemsAreNamedByTheirPlaceOnThePage)
{
	std::string text = "many = { window = \"HintsWindow\" page = {";
	// Every third item is a picture: 2, 5, 8 and 11. Twelve items bring the numbering into two
	// digits.
	for (int item = 0; item < 12; ++item)
		text += item % 3 == 2 ? " sprite = \"GFX_hint_exclamation\"" : " text = \"ITEM\"";
	Read((text + " } }").c_str());
	// The game was already started with other definitions, so the windows of the newly read hint
	// have to be made now.
	Manager().OnReload();
	const CHintPage& page = Hint("many").GetPage(0);
	ASSERT_EQ(page.GetItemWindows().size(), 12U);
	EXPECT_EQ(page.GetWindow()->FindChild("item_11"), page.GetItemWindows()[11]);
	// 11 % 3 is 2, so the last item is a picture.
	EXPECT_EQ(page.GetKinds()[11], CHintPage::ITEM_PICTURE);
	EXPECT_EQ(page.GetItemWindows()[0]->GetPosition().y, 0) << "a page without title starts at its top";
}

// A hint's pages stand at (20, 10) in its window, whatever the data says; the sample's titles still begin inside the
// rim of the window's frame, below its border.
TEST_F(HintManagerTest, PagesStandAtTheirPlaceWithTheTitleInsideTheFrame)
{
	const auto* frame = dynamic_cast<const CCorneredTileSpriteType*>(m_Graphics->GetSpriteType("GFX_window_frame"));
	ASSERT_NE(frame, nullptr);
	const CHintWindow& hint = Hint("Three_Pages");
	ASSERT_EQ(hint.GetPageCount(), 3);
	for (int i = 0; i < hint.GetPageCount(); ++i)
	{
		const CFixedWindow* page = hint.GetPage(i).GetWindow();
		ASSERT_NE(page, nullptr);
		EXPECT_EQ(page->GetPosition(), (SPoint{20, 10})) << "page " << i;
		const CGuiObject* title = page->FindChild("title_text");
		ASSERT_NE(title, nullptr);
		// The title's position is relative to its page, so both heights are added before comparing
		// with the frame's border.
		EXPECT_GE(page->GetPosition().y + title->GetPosition().y, frame->GetBorderY()) << "page " << i;
	}
}

TEST_F(HintManagerTest, AHelpButtonOpensAndClosesItsHintAndClosesAnyOther)
{
	CGuiControl* oneButton = MakeHelpButton();
	CGuiControl* threeButton = MakeHelpButton();
	Manager().BindHintButton(oneButton, "One_Page");
	Manager().BindHintButton(threeButton, "THREE_PAGES");
	Manager().OnHintButtonClicked(oneButton);
	EXPECT_TRUE(Hint("one_page").IsShown());
	// The button that disables a hint belongs to hints opened from a mark; this one was opened
	// from a help button.
	EXPECT_FALSE(Hint("one_page").FindControl("disable_this")->IsShown()) << "no anchor";
	Manager().OnHintButtonClicked(threeButton);
	EXPECT_FALSE(Hint("one_page").IsShown());
	EXPECT_TRUE(Hint("three_pages").IsShown());
	// A second click on the same button closes the hint it opened.
	Manager().OnHintButtonClicked(threeButton);
	EXPECT_FALSE(Hint("three_pages").IsShown());
}

TEST_F(HintManagerTest, HintsOffHidesEveryHelpButtonAndIsSaved)
{
	CGuiControl* button = MakeHelpButton();
	Manager().BindHintButton(button, "one_page");
	// Opened first to show that switching hints off also closes a window already on screen.
	Manager().ShowHintWindow("one_page", nullptr);
	Manager().SetHintsEnabled(false);
	EXPECT_FALSE(button->IsShown());
	EXPECT_FALSE(Hint("one_page").IsShown());
	EXPECT_NE(SavedSettings().find("hints=no"), std::string::npos) << SavedSettings();
	// A button bound while hints are off must be hidden at once, not only those known at the time
	// of the switch.
	CGuiControl* later = MakeHelpButton();
	Manager().BindHintButton(later, "three_pages");
	EXPECT_FALSE(later->IsShown());
	Manager().SetHintsEnabled(true);
	EXPECT_TRUE(button->IsShown());
	EXPECT_NE(SavedSettings().find("hints=yes"), std::string::npos) << SavedSettings();
}

TEST_F(HintManagerTest, ExclamationsOffAndOnBringBackEveryActiveMark)
{
	CFixedWindow* view = m_Gui->CreateWindow("HintsWindowPageWindow");
	view->Show();
	// Ties the mark to this view, whose visibility it follows from then on.
	Manager().ShowHint("menubar", view, false);
	CExclamationOverlay* overlay = Manager().FindOverlay("MENUBAR");
	ASSERT_NE(overlay, nullptr);
	ASSERT_NE(overlay->GetWindow(), nullptr);
	Manager().Update();
	EXPECT_TRUE(overlay->IsShown());
	Manager().SetExclamationsEnabled(false);
	EXPECT_FALSE(overlay->IsShown());
	// The mark is still active while the switch is off, so an update must not bring it back.
	Manager().Update();
	EXPECT_FALSE(overlay->IsShown());
	Manager().SetExclamationsEnabled(true);
	// Switching on shows the mark at once, without waiting for an update.
	EXPECT_TRUE(overlay->IsShown());
	view->Hide();
	// Hiding the view alone does nothing to the mark; the next update notices it, hides the mark
	// and makes it inactive.
	Manager().Update();
	EXPECT_FALSE(overlay->IsShown()) << "the mark follows its view";
	EXPECT_FALSE(overlay->IsActive());
}

TEST_F(HintManagerTest, AClickOnAMarkOpensItsHintBesideItAndItsButtonHidesTheMark)
{
	CFixedWindow* view = m_Gui->CreateWindow("HintsWindowPageWindow");
	view->Show();
	Manager().ShowHint("menubar", view, false);
	CFixedWindow* overlay = Manager().FindOverlay("menubar")->GetWindow();
	// The clickable mark is the child that bears the hint's own name.
	auto* mark = dynamic_cast<CGuiControl*>(overlay->FindChild("menubar"));
	ASSERT_NE(mark, nullptr);
	Manager().FindOverlay("menubar")->OnClicked(mark);
	CHintWindow& hint = Hint("menubar");
	ASSERT_TRUE(hint.IsShown());
	EXPECT_EQ(hint.GetAnchor(), overlay);
	// The hint stands to the right of the mark by its own width: a mark at x 40 and a hint 300
	// wide give x 340.
	EXPECT_EQ(hint.GetWindow()->GetPosition().x, overlay->GetPosition().x + hint.GetWindow()->GetSize().x);
	// Works as a toggle: the first click hides the mark and turns the tooltip into the offer to
	// enable it, the second brings the mark back.
	hint.OnDisableClicked();
	EXPECT_FALSE(mark->IsShown());
	EXPECT_TRUE(hint.IsDisabled());
	EXPECT_EQ(hint.GetTooltip(*hint.FindControl("disable_this")).text, Localise("HINTS_ENABLE_HINT"));
	hint.OnDisableClicked();
	EXPECT_TRUE(mark->IsShown());
}

TEST_F(HintManagerTest, TheWelcomeHintOnceClosedStaysClosedAtTheNextStart)
{
	Manager().EndGame();
	Read("splash_screen = { window = \"HintsWindow\" anchor = no page = { title = \"WELCOME\" } }\n");
	Manager().StartGame(*m_Gui, true);
	ASSERT_TRUE(Hint("splash_screen").IsShown());
	// Ending the game takes the window away but does not count as closing the hint, so no seen
	// flag is set.
	Manager().EndGame();
	Manager().StartGame(*m_Gui, true);
	ASSERT_TRUE(Hint("splash_screen").IsShown()) << "a hint never closed opens again";
	// Only this closing marks the hint as seen, and it writes the settings file straight away.
	Hint("splash_screen").Close();
	EXPECT_NE(SavedSettings().find("disabled_hints"), std::string::npos) << SavedSettings();

	// A later run reads the seen flag back from the file.
	auto* reloaded = new CSettings;
	// Fresh settings know nothing of the closing, so the flag checked below can only come from the
	// file.
	SetSystemSettings(reloaded);
	ASSERT_TRUE(reloaded->Load("settings.txt")) << SavedSettings();
	EXPECT_TRUE(CSettings::GetInstance()->IsHintSeen("splash_screen"));
	Manager().EndGame();
	Manager().StartGame(*m_Gui, true);
	EXPECT_FALSE(Hint("splash_screen").IsShown());
}

TEST_F(HintManagerTest, TutorialModeShowsNoMarks)
{
	// Must be set before ShowHint, which then makes no mark at all: the overlay is missing, not
	// merely hidden.
	CGameState::GetInstance()->SetTutorial(true);
	CFixedWindow* view = m_Gui->CreateWindow("HintsWindowPageWindow");
	view->Show();
	Manager().ShowHint("menubar", view, false);
	EXPECT_EQ(Manager().FindOverlay("menubar"), nullptr);
	Manager().StartGame(*m_Gui, true);
	EXPECT_FALSE(Hint("one_page").IsShown());
}
