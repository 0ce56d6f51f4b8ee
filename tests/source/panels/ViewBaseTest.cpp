// The panels' shared pieces without a game: the localised-text helpers, the element's own tooltip as the fallback,
// and the base of the country screen's tabs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../application/MountedFolder.h"
#include "GuiText.h"
#include "TestFonts.h"
#include "application/Idler.h"
#include "dialogs/ViewContext.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "panels/CountryScreen.h"
#include "panels/View.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/TextDatabase.h"

namespace
{
// Both tooltip keys sit on "plain", which gives the fallback test an element with a text and a
// longer description. The window's name is the one that CCountingView and CreateWindow ask for.
const char* const TAB_TYPES = R"(guitypes = {
	windowType = {
		name = "test_tab"
		position = { x = 10 y = 10 }
		size = { x = 200 y = 100 }
		guiButtonType = { name = "close_button" position = { x = 180 y = 4 } quadTextureSprite = "GFX_button" }
		guiButtonType = { name = "plain" position = { x = 10 y = 40 } quadTextureSprite = "GFX_button"
			zel_tooltip = "OWN_TIP" zel_tooltip_delayed = "OWN_TIP_DELAYED" }
	}
})";

// A tab that counts what the screen asks of it.
class CCountingView : public CView
{
public:
	// BindControls is virtual, and a call made while the base constructor runs would not reach
	// this override, so the call stands here. The counters are set before the body runs, so a new
	// view has m_Bound at 1.
	explicit CCountingView(CViewContext& context) : CView(context, "test_tab") { BindControls(); }

	void Refresh() override { ++m_Refreshed; }
	void Update() override { ++m_Updated; }
	void BindControls() override { ++m_Bound; }
	CTooltipInfo GetTooltip(const CGuiObject&) override { return {}; }
	void SelectPage(int page) override { m_Page = page; }

	int m_Refreshed = 0;
	int m_Updated = 0;
	int m_Bound = 0;
	// Starts below the page numbers, so a view opened on page 0 differs from one never given a
	// page.
	int m_Page = -1;
};

class ViewBaseTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		// In ARMY the singular stands before "~" and the plural after it. ARMIES picks one through
		// $ARMY#NUM$, so NUM = 1 gives "1 army" and NUM = 2 gives "2 armies". The \xBD escape ends
		// where it does because P is no hex digit; a letter from A to F in its place would become
		// part of the escape.
		CTextDatabase::Create("ARMY;army~armies\xBDPLURAL;\nARMIES;$NUM$ $ARMY#NUM$;\nPLAIN;Nothing to bind;\nSTAR;*;\n"
							  "MARCH;$WHO$ marches $DAYS$ days to $PLACE$;\nDISTANCE;$A$ to $B$;\nSPLIT;$A$ and $B$;\n"
							  "OWN_TIP;The element's own tip;\nOWN_TIP_DELAYED;Its longer story;\n",
			1);
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		m_Graphics->LoadAllTypes();
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		const std::string text = TAB_TYPES;
		ReadGuiText(*m_Manager, text, "tabs.gui");
		// Resolving follows the last read of types and comes before the first window is made.
		m_Manager->ResolveTypes();
		m_Context = std::make_unique<CViewContext>(m_Idler, *m_Manager);
	}

	void TearDown() override
	{
		// Takes things down in the reverse of SetUp. Left to the fixture's destructor, these three
		// would outlive the render system and the font engine, which are removed further down.
		m_Context.reset();
		m_Manager.reset();
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		SetTextDatabase(nullptr);
	}

	// Declared first and so destroyed last: the data folder stays mounted for as long as the
	// members below it exist.
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CIdler m_Idler;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Manager;
	std::unique_ptr<CViewContext> m_Context;
};
}

TEST_F(ViewBaseTest, LocalisedTextsBindTheirValues)
{
	const int one = 1;
	// Each row holds a call that runs in the loop below. Cutting toward zero makes 2.9 into 2 and
	// -2.9 into -2, not -3, and -2 takes the plural. Values are bound by name, not by position:
	// MARCH mentions DAYS before PLACE, while its callers pass PLACE first.
	struct
	{
		const char* what;
		std::function<std::string()> render;
		std::string expected;
	} cases[] = {
		{"one is singular", [&] { return Localise1Text("ARMIES", "NUM", one); }, "1 army"},
		{"two is plural", [] { return Localise1Text("ARMIES", "NUM", 2); }, "2 armies"},
		{"a float is cut toward zero", [] { return Localise1Float("ARMIES", "NUM", 2.9f); }, "2 armies"},
		{"a negative float too", [] { return Localise1Float("ARMIES", "NUM", -2.9f); }, "-2 armies"},
		{"\"*\" is the empty text", [] { return Localise1("STAR", "NUM", "3"); }, ""},
		{"an unmentioned variable changes nothing", [] { return Localise1Chars("PLAIN", "NUM", "3"); }, "Nothing to bind"},
		{"two numbers", [] { return Localise2Text("DISTANCE", "A", 3, "B", 1); }, "3 to 1"},
		{"a number, then a text", [] { return Localise2Mixed("SPLIT", "A", 7, "B", "Desstead"); }, "7 and Desstead"},
		{"two texts, then a number", [] { return Localise3Mixed("MARCH", "WHO", "Anna", "PLACE", "Desstead", "DAYS", 4); },
			"Anna marches 4 days to Desstead"},
		{"three texts", [] { return Localise3("MARCH", "WHO", "Anna", "PLACE", "Desstead", "DAYS", "few"); },
			"Anna marches few days to Desstead"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.render(), c.expected) << c.what;

	CFixedWindow* window = m_Manager->CreateWindow("test_tab");
	ASSERT_NE(window, nullptr);
	const CGuiObject& element = *window->FindButton("plain");
	// An empty record takes both fields from the element: the text from zel_tooltip and the
	// description from zel_tooltip_delayed, each looked up as a text key.
	const CTooltipInfo own = WithOwnTooltip(CTooltipInfo{}, element);
	EXPECT_EQ(own.text, "The element's own tip") << "an empty record takes the element's own tooltip";
	EXPECT_EQ(own.description, "Its longer story");
	// The fallback is all or nothing. A record that already has a text does not get the element's
	// description added to it.
	EXPECT_EQ(WithOwnTooltip(CTooltipInfo{"Built"}, element).description, "") << "a builder's text stands alone";
}

TEST_F(ViewBaseTest, AViewIsBornHiddenAndItsCloseButtonClosesTheOpenTab)
{
	CCountryScreen screen;
	auto first = std::make_unique<CCountingView>(*m_Context);
	// Taken before the move, because "first" is null afterwards. The reference stays good while
	// the screen holds the tab.
	CCountingView& view = *first;
	EXPECT_FALSE(view.IsVisible());
	EXPECT_EQ(view.m_Bound, 1);
	screen.AddTab(std::move(first));
	screen.AddTab(std::make_unique<CCountingView>(*m_Context));
	EXPECT_FALSE(view.OnCloseButton()) << "nothing to close";

	// Opening tab 0 on page 2 shows the view, passes the page on and refreshes exactly once.
	screen.OpenTab(0, 2);
	EXPECT_TRUE(view.IsVisible());
	EXPECT_EQ(view.m_Page, 2);
	EXPECT_EQ(view.m_Refreshed, 1);
	auto* close = dynamic_cast<CGuiControl*>(view.GetWindow()->FindButton("close_button"));
	ASSERT_NE(close, nullptr);
	EXPECT_TRUE(close->HasListeners()) << "the close button reaches the view";
	// The handler is called directly instead of through a click; the listener check above covers
	// the link from the button.
	EXPECT_TRUE(view.OnCloseButton());
	EXPECT_FALSE(screen.IsOpen());
	// Closing has to clear the screen's current tab as well as hide the view, or asking for the
	// same tab again might show nothing.
	screen.OpenTab(0, 0);
	EXPECT_TRUE(view.IsVisible()) << "the same tab opens again";
}

TEST_F(ViewBaseTest, AReloadMakesANewWindowBindsAndShowsIt)
{
	CCountingView view(*m_Context);
	// Kept so that the two windows can be compared. The old one is only marked for release by the
	// reload, so it can still be asked about its state below.
	const CFixedWindow* old = view.GetWindow();
	EXPECT_TRUE(view.OnReload());
	EXPECT_NE(view.GetWindow(), old);
	EXPECT_TRUE(old->IsReleasePending());
	// One bind comes from the constructor and one from the reload, since controls found in the old
	// window are of no use in the new one.
	EXPECT_EQ(view.m_Bound, 2);
	EXPECT_TRUE(view.IsVisible());
	EXPECT_EQ(view.m_Refreshed, 1);
}

TEST_F(ViewBaseTest, ARefreshRequestOnAHiddenTabClearsWithoutARefresh)
{
	CCountryScreen screen;
	auto tab = std::make_unique<CCountingView>(*m_Context);
	CCountingView& view = *tab;
	screen.AddTab(std::move(tab));
	// The view is still hidden here. The frame must drop the request instead of keeping it, or it
	// would add a refresh to the one that opening the tab already makes.
	view.RequestRefresh();
	screen.Frame(false);
	EXPECT_FALSE(view.IsRefreshRequested());
	EXPECT_EQ(view.m_Refreshed, 0);

	screen.OpenTab(0, 0);
	view.RequestRefresh();
	screen.Frame(false);
	EXPECT_FALSE(view.IsRefreshRequested());
	EXPECT_EQ(view.m_Refreshed, 2) << "the show's refresh and the request's";
}

TEST_F(ViewBaseTest, AnEmptyTabSlotOnlyClosesTheOpenTab)
{
	CCountryScreen screen;
	auto tab = std::make_unique<CCountingView>(*m_Context);
	CCountingView& view = *tab;
	screen.SetTab(CCountryScreen::TAB_ECONOMY, std::move(tab));
	// The count takes in empty slots: one tab has been set, yet there are four, and the others
	// give null.
	EXPECT_EQ(screen.GetTabCount(), 4);
	EXPECT_EQ(screen.GetTab(CCountryScreen::TAB_OVERVIEW), nullptr);

	screen.OpenTab(CCountryScreen::TAB_ECONOMY, 0);
	EXPECT_TRUE(view.IsVisible());
	screen.OpenTab(CCountryScreen::TAB_OVERVIEW, 0);
	EXPECT_FALSE(screen.IsOpen()) << "the empty tab closes the open one and shows nothing";
	EXPECT_EQ(screen.GetCurrent(), nullptr);
	// A frame with no current tab has to pass without touching a view.
	screen.Frame(true);
	screen.OpenTab(CCountryScreen::TAB_ECONOMY, 0);
	EXPECT_TRUE(view.IsVisible());
}
