// Escape and the console's key in a running single-player game with the real views: the window on top closes first,
// and only with none open does Escape open the game menu or clear the selection; the console closes with its own key
// and with Escape though its input line has the keyboard. The right-click menu closes as the other windows do.

#include "WarViewsInGameFixture.h"

#include "application/GameMenu.h"
#include "application/InputRouter.h"
#include "application/MapInput.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "dialogs/CloseEntry.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/GotoBox.h"
#include "dialogs/InGameDialogs.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "military/Unit.h"
#include "panels/CountryScreen.h"
#include "panels/InGamePanels.h"
#include "panels/ModifierListWindow.h"
#include "warviews/InGameWarViews.h"

#include <functional>

namespace
{
class EscapeInGameTest : public CWarViewsInGameFixture
{
protected:
	// A player's smallest screen, which holds the right-click menu's rows.
	EscapeInGameTest()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }

	void PressEscape()
	{
		CInputEvent escape;
		escape.m_isKey = 1;
		escape.m_keyCode = KEY_ESCAPE;
		escape.m_message = MSG_KEY_DOWN;
		m_Idler->QueueInputEvent(escape);
		Frames(2);
	}

	// The list of units to raise that a right click on the capital opens.
	void OpenRightClickMenu()
	{
		CProvince* capital = m_State->FindProvince(m_State->GetPlayerTag().GetCountry()->GetCapital());
		ASSERT_TRUE(m_Idler->FillRightClickMenu(capital));
		m_Idler->GetRightClickMenu()->Show();
	}
	bool IsRightClickMenuOpen() const { return m_Idler->GetRightClickMenu()->IsVisible(); }

	// Outlives the interface, which hands it the focused text field until it goes.
	CInputRouter m_Router;
};
}

TEST_F(EscapeInGameTest, TheWindowOnTopTakesEscapeBeforeTheGameMenu)
{
	const int capital = m_State->GetPlayerTag().GetCountry()->GetCapital();
	const struct
	{
		const char* name;
		std::function<void()> open;
		std::function<bool()> isOpen;
	} cases[] = {
		{"the ledger", [&] { m_Idler->ToggleLedger(0); }, [&] { return Panels().IsLedgerOpen(); }},
		{"the diplomacy tab", [&] { m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0); },
			[&] { return Panels().IsCountryScreenOpen(); }},
		{"the province panel", [&] { m_Idler->ShowProvinceView(capital); }, [&] { return Panels().IsProvinceViewOpen(); }},
		{"the modifier list", [&] { m_Idler->OpenModifierList(); },
			[&] { return Panels().GetModifierList() != nullptr && Panels().GetModifierList()->IsShown(); }},
		{"the game menu", [&] { m_Idler->OpenGameMenu(); }, [&] { return m_Idler->GetMenu()->IsOpen(); }},
		{"the right-click menu", [&] { OpenRightClickMenu(); }, [&] { return IsRightClickMenuOpen(); }},
	};
	for (const auto& c : cases)
	{
		c.open();
		Frames(2);
		ASSERT_TRUE(c.isOpen()) << c.name;
		PressEscape();
		EXPECT_FALSE(c.isOpen()) << c.name;
		EXPECT_FALSE(m_Idler->GetMenu()->IsOpen()) << c.name << ": the game menu stays closed";
	}
	PressEscape();
	EXPECT_TRUE(m_Idler->GetMenu()->IsOpen()) << "with nothing open and nothing selected, Escape opens the game menu";
}

// The keys reach the state through the window's input router, as the player types them.
TEST_F(EscapeInGameTest, TheConsoleClosesWithItsKeyAndWithEscapeWhileItsLineHasTheKeyboard)
{
	CInputRouter& router = m_Router;
	router.SetDevices(m_Application->GetKeyboard(), m_Application->GetMouse());
	router.SetIdler(m_Idler.get());
	m_Application->GetGuiManager()->SetTextInputHandOver([&router](CTextInputWidget* widget) { router.SetTextInputWidget(widget); });
	CConsoleWindow& console = *m_Idler->GetConsole();
	for (const int closing : {static_cast<int>(CConsoleWindow::TOGGLE_BACKQUOTE), static_cast<int>(KEY_ESCAPE)})
	{
		router.HandleMessage(MSG_CHAR, CConsoleWindow::TOGGLE_BACKQUOTE, 0);
		Frames(2);
		ASSERT_TRUE(console.IsOpen());
		router.HandleMessage(MSG_CHAR, 'd', 0);
		EXPECT_EQ(console.GetEditText(), "d") << "the line has the keyboard";
		if (closing == KEY_ESCAPE)
			router.HandleMessage(MSG_KEY_DOWN, KEY_ESCAPE, 0);
		router.HandleMessage(MSG_CHAR, static_cast<unsigned long>(closing), 0);
		Frames(2);
		EXPECT_FALSE(console.IsOpen()) << closing;
		EXPECT_EQ(console.GetEditText(), "d") << closing << " is not typed";
		EXPECT_FALSE(m_Idler->GetMenu()->IsOpen()) << closing;
		console.SetEditText("");
	}
}

// One Escape closes the go-to box while its edit line has the keyboard, and leaves the game menu closed; the keys
// after it reach the game, not the hidden line.
TEST_F(EscapeInGameTest, OneEscapeClosesTheGotoBoxWhileItsLineHasTheKeyboard)
{
	CInputRouter& router = m_Router;
	router.SetDevices(m_Application->GetKeyboard(), m_Application->GetMouse());
	router.SetIdler(m_Idler.get());
	m_Application->GetGuiManager()->SetTextInputHandOver([&router](CTextInputWidget* widget) { router.SetTextInputWidget(widget); });
	Panels().ToggleGotoBox();
	Frames(2);
	const CGotoBox* box = Panels().GetDialogs()->GetGotoBox();
	ASSERT_NE(box, nullptr);
	ASSERT_TRUE(box->IsVisible());
	router.HandleMessage(MSG_CHAR, 'b', 0);
	EXPECT_EQ(box->GetText(), "b") << "the line has the keyboard";
	router.HandleMessage(MSG_KEY_DOWN, KEY_ESCAPE, 0);
	router.HandleMessage(MSG_CHAR, KEY_ESCAPE, 0);
	Frames(2);
	EXPECT_FALSE(box->IsVisible());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
	router.HandleMessage(MSG_CHAR, 'c', 0);
	Frames(1);
	EXPECT_EQ(box->GetText(), "b") << "the hidden line takes no keys";
}

// The right-click menu closes with a click of either button on the map outside it, with an army selected as without,
// and with its closing row, which shows without scrolling.
TEST_F(EscapeInGameTest, TheRightClickMenuClosesWithAClickOnTheMapAndWithItsCloseRow)
{
	const auto release = [](int button) {
		CInputEvent event;
		event.m_action = CInputEvent::ACTION_RELEASED;
		event.m_button = button;
		return event;
	};
	CInputEvent press;
	press.m_action = CInputEvent::ACTION_PRESSED;
	press.m_button = CInputEvent::BUTTON_LEFT;
	CUnit* army = nullptr;
	for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits().ToVector())
		army = army == nullptr && unit->IsArmy() ? unit : army;
	ASSERT_NE(army, nullptr);
	const struct
	{
		const char* name;
		std::vector<CInputEvent> events;
		bool selected;
	} cases[] = {
		{"a left click", {press, release(CInputEvent::BUTTON_LEFT)}, false},
		{"a right click with an army selected", {release(CInputEvent::BUTTON_RIGHT)}, true},
	};
	for (const auto& c : cases)
	{
		OpenRightClickMenu();
		ASSERT_TRUE(IsRightClickMenuOpen()) << c.name;
		if (c.selected)
			m_Idler->AddToSelection(army);
		std::vector<CInputEvent> events = c.events;
		m_Idler->GetMapInput().HandleEvents(events);
		EXPECT_FALSE(IsRightClickMenuOpen()) << c.name;
		m_Idler->ClearSelection();
	}

	OpenRightClickMenu();
	const auto* options = dynamic_cast<const CListBox*>(m_Idler->GetRightClickMenu()->Find(GUI_KIND_LISTBOX, "options"));
	ASSERT_NE(options, nullptr);
	ASSERT_GE(options->GetItemCount(), 2);
	EXPECT_GE(options->GetVisibleRows(), options->GetItemCount()) << "every row shows, the closing one with them";
	auto* close = dynamic_cast<CCloseEntry*>(options->GetRows().back());
	ASSERT_NE(close, nullptr);
	close->OnClick();
	Frames(1);
	EXPECT_FALSE(IsRightClickMenuOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
}
