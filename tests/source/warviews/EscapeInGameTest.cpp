// Escape and the console's key in a running single-player game with the real views: the window on top closes first,
// and only with none open does Escape open the game menu or clear the selection; the console closes with its own key
// and with Escape though its input line has the keyboard. The right-click menu closes as the other windows do. The news
// popups and battle reports: Escape closes the newest first, news of one kind never piles up, and nothing but the
// menu's own questions is drawn over the open game menu.

#include "WarViewsInGameFixture.h"

#include "application/GameMenu.h"
#include "application/InputRouter.h"
#include "application/MapInput.h"
#include "application/MessagePopup.h"
#include "application/Popup.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/CloseEntry.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/GotoBox.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/ViewContext.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/WindowRoot.h"
#include "military/BattleReport.h"
#include "military/Unit.h"
#include "panels/CountryScreen.h"
#include "panels/InGamePanels.h"
#include "panels/ModifierListWindow.h"
#include "rules/BattleResult.h"
#include "warviews/EndOfCombatPopup.h"
#include "warviews/InGameWarViews.h"

#include <functional>
#include <set>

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

	// News of the type from the country, as the message display hands it to the state.
	void PostNews(const char* type, const char* actor)
	{
		CMessageParameterList parameters;
		parameters.Add("ACTOR", actor);
		parameters.Add("REQUEST", "military access");
		m_Idler->AddMessagePopup(CMessageValue(CMessageHandler::GetInstance()->GetMessageType(type), parameters,
									 m_State->GetPlayerTag(), 0, nullptr, CCountryTag(), 0, std::string()),
			CMessageAction());
	}
	// The open news popups, oldest first.
	std::vector<CMessagePopup*> OpenNews() const
	{
		std::vector<CMessagePopup*> open;
		for (CPopup* popup : m_Idler->GetPopups())
			if (auto* news = dynamic_cast<CMessagePopup*>(popup); news != nullptr && !popup->IsClosed())
				open.push_back(news);
		return open;
	}

	// The report of a battle won at the capital.
	void PostBattleReport()
	{
		const CCountryTag player = m_State->GetPlayerTag();
		CBattleResult result;
		result.SetName("Battle of Grorkmora");
		result.GetAttacker().SetCountry(player);
		result.GetDefender().SetCountry(CountryDatabase::GetInstance()->FindValidTag("GBR"));
		result.GetDefenderCountries() = {result.GetDefender().GetCountry()};
		CMessageParameterList parameters;
		parameters.Add("NAME", "Battle of Grorkmora");
		parameters.Add("WINORLOSE", "Victory");
		AddBattleReportParameters(parameters, result);
		m_Idler->AddMessagePopup(CMessageValue(CMessageHandler::GetInstance()->GetMessageType("LANDBATTLEOVER"), parameters, player,
									 0, m_State->FindProvince(player.GetCountry()->GetCapital()), CCountryTag(), 0, std::string()),
			CMessageAction());
	}
	bool IsBattleReportOpen() const
	{
		for (const std::unique_ptr<CGuiHandler>& popup : dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()).GetContext()->GetPopups())
			if (auto* report = dynamic_cast<CEndOfCombatPopup*>(popup.get()); report != nullptr && !report->IsFinished())
				return true;
		return false;
	}

	// The visible windows drawn over the window, the tooltip's left out.
	std::vector<std::string> DrawnOver(const CFixedWindow& window) const
	{
		std::set<const CRenderObject*> later;
		for (const CRenderObject* next = window.GetRoot().GetNext(); next != nullptr; next = next->GetNext())
			later.insert(next);
		std::vector<std::string> over;
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (const auto* other = dynamic_cast<const CFixedWindow*>(object);
				other != nullptr && other->IsVisible() && other != m_Idler->GetTooltipWindow() && later.contains(&other->GetRoot()))
				over.push_back(other->GetTypeName());
		return over;
	}
	// The game menu's window.
	CFixedWindow* MenuWindow() const
	{
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (auto* window = dynamic_cast<CFixedWindow*>(object); window != nullptr && window->GetTypeName() == "menu")
				return window;
		return nullptr;
	}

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
		{"a news popup", [&] { PostNews("REQUESTLAPSED", "Grenmark"); }, [&] { return !OpenNews().empty(); }},
		{"a battle report", [&] { PostBattleReport(); }, [&] { return IsBattleReportOpen(); }},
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

// Popups stand over the panels: Escape closes the newest popup first, then the one under it, then the panel, and with
// nothing left it opens the game menu.
TEST_F(EscapeInGameTest, EscapeClosesThePopupsNewestFirstBeforeThePanelUnderThem)
{
	m_Idler->ShowProvinceView(m_State->GetPlayerTag().GetCountry()->GetCapital());
	PostBattleReport();
	PostNews("REQUESTVOID", "Grenmark");
	PostNews("REQUESTLAPSED", "Ostvald");
	Frames(2);
	ASSERT_EQ(OpenNews().size(), 2u);
	PressEscape();
	ASSERT_EQ(OpenNews().size(), 1u);
	EXPECT_EQ(OpenNews().front()->GetMessage().GetType()->GetName(), "REQUESTVOID") << "the newest closes first";
	PressEscape();
	EXPECT_TRUE(OpenNews().empty());
	EXPECT_TRUE(IsBattleReportOpen());
	PressEscape();
	EXPECT_FALSE(IsBattleReportOpen());
	EXPECT_TRUE(Panels().IsProvinceViewOpen());
	PressEscape();
	EXPECT_FALSE(Panels().IsProvinceViewOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
	PressEscape();
	EXPECT_TRUE(m_Idler->GetMenu()->IsOpen());
}

// A neighbour that asks again and again while the player is away leaves one popup of each kind, the newest, which
// reads its sentence and no raw key.
TEST_F(EscapeInGameTest, ANewerPopupOfAKindTakesThePlaceOfTheOlder)
{
	for (const char* actor : {"Grenmark", "Ostvald", "Grenmark", "Ostvald", "Grenmark", "Ostvald", "Varenne"})
	{
		PostNews("REQUESTLAPSED", actor);
		Frames(1);
	}
	PostNews("REQUESTVOID", "Grenmark");
	Frames(1);
	const std::vector<CMessagePopup*> open = OpenNews();
	ASSERT_EQ(open.size(), 2u);
	EXPECT_EQ(open[0]->GetMessage().GetType()->GetName(), "REQUESTLAPSED");
	EXPECT_NE(open[0]->GetLineText(1).find("Varenne"), std::string::npos) << open[0]->GetLineText(1);
	EXPECT_EQ(open[1]->GetMessage().GetType()->GetName(), "REQUESTVOID");
	for (const CMessagePopup* popup : open)
	{
		EXPECT_FALSE(popup->GetLineText(0).empty());
		for (int line = 2; line <= CMessagePopup::LINE_COUNT; ++line)
			EXPECT_EQ(popup->GetLineText(line), "") << popup->GetMessage().GetType()->GetName() << " line " << line;
	}
}

// News and reports that come while the game menu is open wait under it, whose buttons stay clear; Escape closes the
// menu before them, and once it is closed the popups come up over the other windows again.
TEST_F(EscapeInGameTest, NothingIsDrawnOverTheOpenGameMenu)
{
	PostNews("REQUESTVOID", "Ostvald");
	Frames(1);
	m_Idler->OpenGameMenu();
	Frames(1);
	PostNews("REQUESTLAPSED", "Grenmark");
	PostBattleReport();
	Frames(2);
	const CFixedWindow* menu = MenuWindow();
	ASSERT_NE(menu, nullptr);
	ASSERT_TRUE(menu->IsVisible());
	ASSERT_EQ(OpenNews().size(), 2u);
	ASSERT_TRUE(IsBattleReportOpen());
	EXPECT_EQ(DrawnOver(*menu), std::vector<std::string>());
	PressEscape();
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen()) << "Escape closes the menu on top first";
	EXPECT_EQ(OpenNews().size(), 2u);
	Frames(1);
	for (const CMessagePopup* news : OpenNews())
	{
		ASSERT_TRUE(news->GetWindow()->IsVisible());
		EXPECT_EQ(DrawnOver(*news->GetWindow()).size(), news == OpenNews().back() ? 0u : 1u)
			<< news->GetMessage().GetType()->GetName() << ": " << testing::PrintToString(DrawnOver(*news->GetWindow()));
	}
}
