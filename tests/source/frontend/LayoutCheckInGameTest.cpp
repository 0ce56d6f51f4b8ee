// The layout check of the in-game screen: a game of the sample world at 1024 x 768 and 1920 x 1080 with the sample
// localisation and the packaged fonts, each window and panel opened in turn (with the event windows, the hints and
// the tutorial's pages), and every text drawn in it measured.
#include "InGameAtScreenSize.h"

#include "RaisedUnits.h"
#include "military/Army.h"
#include "warviews/ReorgWindow.h"
#include "warviews/UnitPanels.h"

#include "TestFonts.h"
#include "ai/CountryAI.h"
#include "application/GameMenu.h"
#include "application/InGameSettingsMenu.h"
#include "application/MessageLog.h"
#include "country/CountryDatabase.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/AlertManager.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/GotoBox.h"
#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/LedgerInterface.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/EventWindow.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapter.h"
#include "application/ComputedTooltips.h"
#include "application/ElementScreenPosition.h"
#include "application/UnitListPanel.h"
#include "application/TooltipDisplay.h"
#include "chat/ChatWindow.h"
#include "core/NullKeyboard.h"
#include "PointerMouse.h"
#include "core/StringUtils.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/FontEngine.h"
#include "graphics/2DGfxObject.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiElementRegistry.h"
#include "gui/GuiManager.h"
#include "gui/GuiKind.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "diplomacy/MilAccessAction.h"
#include "military/Unit.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "core/List.h"
#include "country/Country.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gamestate/GameState.h"
#include "military/BattleReport.h"
#include "military/CombatManager.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "rules/BattleResult.h"
#include "panels/CountryScreen.h"
#include "panels/ModifierListWindow.h"
#include "panels/InGamePanels.h"
#include "warviews/InGameWarViews.h"
#include "warviews/PeaceView.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
class LayoutCheckInGameTest : public InGameAtScreenSize
{
protected:
	// The game's input from a mouse that rests where Hover puts it.
	void UseRestingMouse()
	{
		m_Mouse = GivePointerMouse(*m_Application, SPoint{-1, -1});
		m_Idler->SetInputDevices(m_Application->GetMouse(), m_Application->GetKeyboard());
	}

	// The pointer on the element's middle for the frames the interface takes to find it under the pointer; the
	// tooltip's text shown then, empty when it is hidden.
	std::string Hover(const CGuiObject& element)
	{
		EXPECT_TRUE(GetElementScreenMiddle(element, m_Mouse->m_At)) << element.GetTypeName();
		Frames(3);
		const CFixedWindow* tooltip = m_Idler->GetTooltipWindow();
		return tooltip != nullptr && tooltip->IsVisible() ? StringTrim(m_Idler->GetTooltipDisplay().GetShownText()) : std::string();
	}

	// Every shown element of the type name, in the order the interface made them.
	std::vector<CGuiObject*> ShownAll(const std::string& name) const
	{
		std::vector<CGuiObject*> shown;
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (object->IsVisible() && object->GetTypeName() == name)
				shown.push_back(object);
		return shown;
	}

	static constexpr int LEDGER_PAGES = 13;
	static constexpr int MESSAGE_CATEGORIES = 6;

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }

	// The first count armies (or fleets) of the player selected.
	void Select(int count, bool armies)
	{
		for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
			if (unit->IsArmy() == armies && count-- > 0)
				m_Idler->AddToSelection(unit);
		EXPECT_GT(m_Idler->GetSelectionCount(), 0);
		Frames(2);
	}

	// That many armies raised in the player's capital, all selected: the army list with a panel for each.
	void SelectArmiesOfOneProvince(int count)
	{
		CCountry& country = *m_State->GetPlayerTag().GetCountry();
		CProvince* capital = m_State->FindProvince(country.GetCapital());
		ASSERT_NE(capital, nullptr);
		for (int index = 0; index < count; ++index)
			m_Idler->AddToSelection(
				RaiseUnit<CArmy>(country, *capital, {"FRA_Line_Infantry_Brigade_1805", "FRA_Line_Infantry_Brigade_1805"}, "Army " + std::to_string(index + 1)));
		Frames(2);
	}

	// The check's faults that name the element: none where no fault is expected, else first the one expected.
	static void ExpectFaultOf(CLayoutCheck& check, const std::string& element, const char* fault, const char* text)
	{
		std::vector<std::string> named;
		for (const std::string& line : check.Check())
			if (line.find(element) != std::string::npos)
				named.push_back(line);
		if (fault == nullptr)
			EXPECT_TRUE(named.empty()) << JoinFaultLines(named);
		else
		{
			ASSERT_FALSE(named.empty()) << text;
			EXPECT_EQ(named.front().rfind(fault, 0), 0u) << named.front();
		}
	}

	// Every row of the shown list of that name, a page at a time.
	void CheckListPages(const std::string& name, const std::string& screen, std::vector<std::string>& faults)
	{
		CListBox* list = Shown<CListBox>(name);
		ASSERT_NE(list, nullptr) << screen;
		for (int first = 0; first < list->GetItemCount(); first += std::max(list->GetVisibleRows(), 1))
		{
			if (list->GetScrollbar() != nullptr)
				list->GetScrollbar()->SetValue(static_cast<float>(first), true, true);
			list->Refresh();
			for (const std::string& fault : Check(screen + " from row " + std::to_string(first)))
				faults.push_back(fault);
		}
	}

	CPointerMouse* m_Mouse = nullptr;

	// A war of the player against the country, the player attacking.
	void StartWarWith(const CCountryTag& enemy)
	{
		const CCountryTag player = m_State->GetPlayerTag();
		if (const CRelation* relation = player.GetCountry()->GetRelation(enemy.GetIndex()); relation != nullptr && relation->GetWar() != nullptr)
			return;
		CWar* war = m_State->AddWar(std::make_unique<CWar>(player, enemy));
		war->AddParticipant(player, true, true, false);
		war->AddParticipant(enemy, false, true, false);
		for (const CCountryTag& side : {player, enemy})
			side.GetCountry()->UpdateWarState();
	}

	// The peace view against the country from the diplomacy tab, at war with it.
	CPeaceView& OpenPeaceView(const CCountryTag& enemy)
	{
		StartWarWith(enemy);
		m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
		m_Idler->OpenPeaceViewFromDiplomacy(enemy);
		CPeaceView* view = dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()).GetPeaceView();
		EXPECT_TRUE(view != nullptr && view->IsOpen());
		return *view;
	}

	// The chat of a multiplayer game, open beside the map as the host and the guests keep it.
	void OpenChat()
	{
		Panels().CreateChat(*m_Application->GetSession());
		ASSERT_NE(CChatWindow::GetInstance(), nullptr);
		CChatWindow::GetInstance()->ShowChat();
	}

	// Back to the map: every window the table opens closed again.
	void Close()
	{
		DestroyChat();
		if (Panels().IsLedgerOpen())
			Panels().CloseLedger();
		if (m_Idler->GetConsole() != nullptr && m_Idler->GetConsole()->IsOpen())
			m_Idler->GetConsole()->Hide();
		if (m_Idler->GetMessageLog()->IsOpen())
			m_Idler->GetMessageLog()->Toggle();
		if (Panels().IsOutlinerOpen())
			Panels().ToggleOutliner();
		if (Panels().GetModifierList() != nullptr)
			Panels().GetModifierList()->Close();
		if (CGotoBox* box = Panels().GetDialogs()->GetGotoBox(); box != nullptr && box->IsVisible())
			box->Close();
		m_Idler->DeletePopups();
		if (CViewContext* context = Panels().GetContext())
			context->DeleteAllPopups();
		m_Idler->CloseMenu();
		m_Idler->ClearSelection();
		m_Idler->CloseMessageTypeWindows();
		m_Idler->CloseAllPanels();
		Frames(1);
	}

	// Every window and panel the check opens, each with its way to open it.
	struct SScreen
	{
		const char* name;
		std::function<void()> open;
	};
	std::vector<SScreen> Screens()
	{
		const int capital = m_State->GetPlayerTag().GetCountry()->GetCapital();
		const CCountryTag neighbour = CountryDatabase::GetInstance()->FindValidTag("GBR");
		return {
			{"the map with its bars", [] {}},
			{"the outliner", [=, this] { Panels().ToggleOutliner(); }},
			{"the province panel", [=, this] { m_Idler->ShowProvinceView(capital); }},
			{"the province panel's second page", [=, this] {
				 m_Idler->ShowProvinceView(capital);
				 Panels().OpenProvincePage(1);
			 }},
			{"the province panel's third page", [=, this] {
				 m_Idler->ShowProvinceView(capital);
				 Panels().OpenProvincePage(2);
			 }},
			{"the overview tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 0); }},
			{"the victory tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_VICTORY, 0); }},
			{"the policies tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_POLICIES, 0); }},
			{"the economy tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_ECONOMY, 0); }},
			{"the military tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_MILITARY, 0); }},
			{"the brigade build window", [=, this] {
				 m_Idler->OpenCountryTab(CCountryScreen::TAB_MILITARY, 0);
				 Panels().OpenBrigadeBuild();
			 }},
			{"the diplomacy tab", [=, this] { m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0); }},
			{"the diplomacy tab with a neighbour", [=, this] {
				 m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
				 Panels().SelectDiplomacyCountry(neighbour);
			 }},
			{"the diplomacy tab with rivals of long names", [=, this] {
				 CCountryAI& ai = m_State->GetPlayerTag().GetCountry()->GetCountryAI();
				 for (const char* rival : {"VAL", "CAS", "GBR", "HAL"})
					 ai.AddRival(CountryDatabase::GetInstance()->FindValidTag(rival), 10);
				 m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
				 Panels().SelectDiplomacyCountry(m_State->GetPlayerTag());
			 }},
			{"the diplomacy tab with rivals and threats of long names", [=, this] {
				 CCountryAI& ai = m_State->GetPlayerTag().GetCountry()->GetCountryAI();
				 for (const char* other : {"GBR", "HAL", "CAS", "VAL"})
				 {
					 ai.AddRival(CountryDatabase::GetInstance()->FindValidTag(other), 10);
					 ai.AddThreat(CountryDatabase::GetInstance()->FindValidTag(other), 10);
				 }
				 m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
				 Panels().SelectDiplomacyCountry(m_State->GetPlayerTag());
				 Frames(1);
				 // Every line of the ties is in sight or a scroll away.
				 const CListBox* info = Shown<CListBox>("info_list");
				 ASSERT_NE(info, nullptr);
				 EXPECT_TRUE(info->GetItemCount() <= info->GetVisibleRows() || (info->GetScrollbar() != nullptr && info->GetScrollbar()->IsVisible()))
					 << info->GetItemCount() << " lines, " << info->GetVisibleRows() << " in sight";
			 }},
			{"the peace view", [=, this] { OpenPeaceView(neighbour); }},
			{"the peace view's demands", [=, this] { OpenPeaceView(neighbour).OnDemand(); }},
			{"the peace view's demands after a long war", [=, this] {
				 StartWarWith(neighbour);
				 for (int id : neighbour.GetCountry()->GetOwnedProvinces())
					 if (CProvince* province = m_State->FindProvince(id))
						 province->SetController(m_State->GetPlayerTag(), m_State->GetDate(), false);
				 CPeaceView& view = OpenPeaceView(neighbour);
				 view.OnDemand();
				 Frames(1);
				 EXPECT_GE(ShownAll("peace_entry").size(), 5u) << "the provinces a long war lets the player demand";
				 for (CGuiObject* entry : ShownAll("select"))
					 if (auto* box = dynamic_cast<CCheckBox*>(entry); box != nullptr && ShownAll("peace_text").size() < 8)
						 box->Check();
			 }},
			{"the peace view's offers", [=, this] { OpenPeaceView(neighbour).OnOffer(); }},
			{"the war overview", [=, this] { m_Idler->ToggleWarOverview(neighbour); }},
			{"the modifier list", [=, this] { m_Idler->OpenModifierList(); }},
			{"the go-to box", [=, this] { Panels().ToggleGotoBox(); }},
			{"the screenshot's notice", [=, this] { m_Idler->OnScreenshotTaken(); }},
			{"the game menu", [=, this] { m_Idler->OpenGameMenu(); }},
			{"the save page", [=, this] {
				 m_Idler->OpenGameMenu();
				 m_Idler->GetMenu()->OpenSavePage();
			 }},
			{"the quit dialog", [=, this] {
				 m_Idler->OpenGameMenu();
				 m_Idler->GetMenu()->ShowQuitDialog();
			 }},
			{"the resign dialog", [=, this] {
				 m_Idler->OpenGameMenu();
				 m_Idler->GetMenu()->ShowResignDialog();
			 }},
			{"the settings menu", [=, this] { m_Idler->OpenSettingsMenu(); }},
			{"the console with its help", [=, this] {
				 CConsoleWindow& console = *m_Idler->GetConsole();
				 console.Show();
				 console.SetEditText("help");
				 console.OnCommand();
			 }},
			{"the message log", [=, this] { m_Idler->GetMessageLog()->Toggle(); }},
			{"an army's panel", [=, this] { Select(1, true); }},
			{"a fleet's panel", [=, this] { Select(1, false); }},
			{"the panel of a fleet of a two-word name", [=, this] {
				 for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
					 if (!unit->IsArmy())
						 unit->SetName("Kessalian Flotilla");
				 Select(1, false);
			 }},
			{"the paused notice over the message log", [=, this] {
				 m_Idler->GetMessageLog()->Toggle();
				 m_Idler->SetPausedByGame();
			 }},
			{"the screenshot's notice over the message log", [=, this] {
				 m_Idler->GetMessageLog()->Toggle();
				 m_Idler->OnScreenshotTaken();
			 }},
			{"the screenshot's notice over the multiplayer chat", [=, this] {
				 OpenChat();
				 m_Idler->OnScreenshotTaken();
			 }},
			{"the paused notice over the multiplayer chat", [=, this] {
				 OpenChat();
				 m_Idler->SetPausedByGame();
			 }},
			{"the panel of two armies", [=, this] { Select(2, true); }},
			{"the army list of two armies of one province", [=, this] { SelectArmiesOfOneProvince(2); }},
			{"the army list of three armies of one province", [=, this] { SelectArmiesOfOneProvince(3); }},
			{"the reorganisation of two armies", [=, this] {
				 SelectArmiesOfOneProvince(2);
				 dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()).GetUnitPanels()->OpenReorgForSelection();
				 Frames(2);
			 }},
			{"a request for military access", [=, this] {
				 Panels().ShowDiplomaticRequest(std::make_unique<CMilAccessAction>(neighbour, m_State->GetPlayerTag(), m_State->GetDate(), true));
			 }},
		};
	}

	// Each screen opened in turn on the map as it stands, checked and closed again.
	void CheckScreens(std::vector<std::string>& faults)
	{
		for (const SScreen& screen : Screens())
		{
			screen.open();
			for (const std::string& fault : Check(screen.name))
				faults.push_back(fault);
			Close();
		}
		m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
		CheckListPages("country_list", "the diplomacy tab's countries", faults);
		Close();
		for (int category = 0; category < MESSAGE_CATEGORIES; ++category)
		{
			m_Idler->OpenGameMenu();
			m_Idler->GetMenu()->ShowMessageSettings(category);
			CheckListPages("settings", "the message settings of category " + std::to_string(category), faults);
			Close();
		}
		for (int page = 0; page < LEDGER_PAGES; ++page)
		{
			m_Idler->ToggleLedger(page);
			Panels().GetLedger()->ShowPage(page);
			for (const std::string& fault : Check("the ledger's page " + std::to_string(page)))
				faults.push_back(fault);
			Close();
		}
	}

	// At least three alerts in their row and two requests waiting in the message bar under it.
	void ShowTwoRowsOfIcons()
	{
		CInGameDialogs& dialogs = *Panels().GetDialogs();
		for (int alert = 0; alert < CAlertManager::ALERT_COUNT && ShownAll("alert_scope").size() < 3; ++alert)
			if (!dialogs.GetAlerts()->GetAlert(alert).IsShown())
				dialogs.GetAlerts()->ShowAlert(alert);
		dialogs.PlaceMessageBar();
		for (const char* sender : {"GBR", "VAL"})
			Panels().ShowDiplomaticRequest(std::make_unique<CMilAccessAction>(CountryDatabase::GetInstance()->FindValidTag(sender),
				m_State->GetPlayerTag(), m_State->GetDate(), true));
		Frames(1);
	}

	// No alert in the row and no request waiting in the message bar.
	void HideIcons()
	{
		CInGameDialogs& dialogs = *Panels().GetDialogs();
		for (int alert = 0; alert < CAlertManager::ALERT_COUNT; ++alert)
			if (dialogs.GetAlerts()->GetAlert(alert).IsShown())
				dialogs.GetAlerts()->HideAlert(alert);
		dialogs.GetMessages()->Clear();
		dialogs.PlaceMessageBar();
		Frames(1);
	}

	// Where each shown window beside the army list or under it stands from the list's corner, by its type: the list's
	// rows (its children, placed from its corner), the unit panels and the reorganisation's windows. Empty while the
	// list is hidden.
	std::vector<std::pair<std::string, SPoint>> PlacesFromTheArmyList() const
	{
		const CFixedWindow* list = Shown<CFixedWindow>("multi_unitpanel");
		std::vector<std::pair<std::string, SPoint>> places;
		if (list == nullptr)
			return places;
		const SPoint corner = list->GetPosition();
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (const auto* window = dynamic_cast<const CFixedWindow*>(object); window != nullptr && window->IsVisible() &&
				!window->IsReleasePending())
				for (const char* type : {"multi_unitpanel_entry", "unitpanel", "reorg_window"})
					if (window->GetTypeName() == type)
					{
						const SPoint from = list->Contains(window) ? SPoint{} : corner;
						places.emplace_back(type, SPoint{window->GetPosition().x - from.x, window->GetPosition().y - from.y});
					}
		return places;
	}

	// The faults of the screen after a frame, each line led by the screen's name.
	std::vector<std::string> Check(const std::string& screen)
	{
		Frames(1);
		return CheckScreenLayout(screen, *m_Application->GetGraphics(), *m_Application->GetGuiManager(), true);
	}
};

}

TEST_P(LayoutCheckInGameTest, EveryTextFitsItsBoxInEveryWindow)
{
	std::vector<std::string> faults;
	CheckScreens(faults);
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// With a row of alerts and a second row of requests waiting under it, every window still opens below both.
TEST_P(LayoutCheckInGameTest, EveryWindowOpensBelowTwoRowsOfAlertsAndRequests)
{
	ShowTwoRowsOfIcons();
	std::vector<std::string> faults;
	CheckScreens(faults);
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
	EXPECT_GE(ShownAll("alert_scope").size(), 3u);
	EXPECT_GE(ShownAll("diplo_message").size(), 2u);
}

// Every window opened while no icon stands under the top bar, then three alerts and two requests arriving while it is
// open: it moves down below both rows, and the windows beside the army list and under it keep their places from it.
TEST_P(LayoutCheckInGameTest, EveryOpenWindowMovesBelowAlertsAndRequestsArrivingWhileItIsOpen)
{
	std::vector<SScreen> screens = Screens();
	screens.push_back({"the ledger", [this] { m_Idler->ToggleLedger(0); }});
	std::vector<std::string> faults;
	int lists = 0;
	for (const SScreen& screen : screens)
	{
		HideIcons();
		screen.open();
		Frames(1);
		const std::vector<std::pair<std::string, SPoint>> places = PlacesFromTheArmyList();
		ShowTwoRowsOfIcons();
		for (const std::string& fault : Check(std::string(screen.name) + " as alerts and requests arrive"))
			faults.push_back(fault);
		EXPECT_EQ(PlacesFromTheArmyList(), places) << screen.name;
		lists += places.empty() ? 0 : 1;
		Close();
	}
	EXPECT_GE(lists, 3) << "the screens with the army list";
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// A window laid over or under the bars along the top or the alert icons is named: the reorganisation's windows put at
// the screen's top meet the menu bar, at the army list's top the status bar.
TEST_P(LayoutCheckInGameTest, AWindowUnderTheBarsIsNamed)
{
	SelectArmiesOfOneProvince(2);
	CUnitPanels& panels = *dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()).GetUnitPanels();
	panels.OpenReorgForSelection();
	// Put by hand where they meet the bars: the icons' line, which would take them back below the icons at the next
	// frame, lets go of them first.
	const std::vector<CGuiObject*> reorg = ShownAll("reorg_window");
	ASSERT_EQ(reorg.size(), 2u);
	for (CGuiObject* window : reorg)
		Panels().GetContext()->GetUnderIcons().Forget(dynamic_cast<CFixedWindow&>(*window));
	const struct
	{
		SPoint at;
		const char* fault;
	} cases[] = {
		{{4, 4}, "window reorg_window lies under the bars: it meets menubar"},
		{{264, 100}, "window reorg_window lies under the bars: it meets topbar"},
		{{264, 344}, nullptr},
	};
	for (const auto& c : cases)
	{
		panels.GetReorgWindow().SetPosition(c.at);
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager(), true);
		ASSERT_NO_FATAL_FAILURE(ExpectFaultOf(check, "reorg_window lies under", c.fault, "the reorganisation's windows"));
	}
}

// A label the font breaks inside a word is named with its window and text, and the check's measure of its lines is
// the height the font rendered them in.
TEST_P(LayoutCheckInGameTest, ALabelBrokenByTheFontsWrapIsNamed)
{
	m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 0);
	Frames(1);
	CTextBox* label = Shown<CTextBox>("administration_label");
	ASSERT_NE(label, nullptr);
	const struct
	{
		const char* text;
		const char* fault;
	} cases[] = {
		{"ADM", nullptr},
		{"Administration", "window countryoverviewview, administration_label \"Administration\" is broken where it has no blank"},
		{"ADMIN", "window countryoverviewview, administration_label \"ADMIN\" is broken where it has no blank"},
	};
	for (const auto& c : cases)
	{
		label->SetText(c.text);
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
		ASSERT_NO_FATAL_FAILURE(ExpectFaultOf(check, "administration_label", c.fault, c.text));
		for (const CLayoutCheck::SDrawnText& text : check.GetTexts())
			if (text.element == "administration_label")
			{
				const auto* sprite = dynamic_cast<const CTextSpriteObject*>(label->GetTextSprite());
				ASSERT_NE(sprite, nullptr);
				const int rendered = static_cast<int>(sprite->GetSize() >> 16);
				const int measured = text.ink.bottom - text.ink.top + 2 * sprite->GetTextMargin().y;
				if (c.fault != nullptr)
					EXPECT_EQ(measured, rendered) << c.text;
				else
					EXPECT_LE(measured, rendered) << c.text;
			}
	}
}

// A button's text is laid out in one frame of its picture: words that wrap onto a second line fit, a word wider than
// the frame is named.
TEST_P(LayoutCheckInGameTest, AButtonsTextIsMeasuredInOneFrameOfItsPicture)
{
	m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 0);
	Frames(1);
	CGuiControl* button = Shown<CGuiControl>("dominance_button");
	ASSERT_NE(button, nullptr);
	const struct
	{
		const char* text;
		int lines;
		const char* fault;
	} cases[] = {
		{"Dominance", 1, nullptr},
		{"Rule of the land", 2, nullptr},
		{"Dominationsmacht", 1, "window countryoverviewview, dominance_button \"Dominationsmacht\" is "},
	};
	for (const auto& c : cases)
	{
		button->SetText(c.text, button->GetFont());
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
		ASSERT_NO_FATAL_FAILURE(ExpectFaultOf(check, "dominance_button", c.fault, c.text));
		const CFont* font = button->GetFont();
		ASSERT_NE(font, nullptr);
		for (const CLayoutCheck::SDrawnText& text : check.GetTexts())
			if (text.element == "dominance_button")
				EXPECT_EQ(text.ink.bottom - text.ink.top, c.lines * font->GetLineHeight()) << c.text;
	}
}

// A control's picture that reaches into the rim of its window's frame, a text on that rim and a picture drawn over part
// of another control's are named with their windows; a picture laid whole over another (a mark on a plate) is not.
TEST_P(LayoutCheckInGameTest, PicturesOverControlsAndOnTheFramesRimAreNamed)
{
	m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 0);
	Frames(1);
	CGuiControl* close = Shown<CGuiControl>("close_button");
	CTextBox* label = Shown<CTextBox>("administration_label");
	ASSERT_NE(close, nullptr);
	ASSERT_NE(label, nullptr);
	const SPoint closeAt = close->GetPosition();
	const SPoint labelAt = label->GetPosition();
	const struct
	{
		SPoint close;
		SPoint label;
		const char* element;
		const char* fault;
	} cases[] = {
		{closeAt, labelAt, "close_button", nullptr},
		{SPoint{closeAt.x, 6}, labelAt, "close_button", "window countryoverviewview, close_button reaches into the rim of its frame"},
		{closeAt, SPoint{4, labelAt.y}, "administration_label", "window countryoverviewview, administration_label \"ADM\" touches the rim"},
		{SPoint{labelAt.x - 24, labelAt.y - 2}, labelAt, "close_button",
			"window countryoverviewview, administration_skill covers part of window countryoverviewview, close_button"},
	};
	for (const auto& c : cases)
	{
		close->SetPosition(c.close);
		label->SetPosition(c.label);
		label->SetText("ADM");
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
		ASSERT_NO_FATAL_FAILURE(ExpectFaultOf(check, c.element, c.fault, c.element));
	}
	close->SetPosition(closeAt);
	label->SetPosition(labelAt);
}

// The windows the game opens by itself: every event of the sample world (one of several options among them), every
// page of every hint, and every page of the tutorial's chapters.
TEST_P(LayoutCheckInGameTest, EveryTextFitsInTheEventsHintsAndTutorialPages)
{
	std::vector<std::string> faults;
	// The welcome hint of the start closed first: each window is measured alone.
	for (const std::unique_ptr<CHintWindow>& hint : CHintManager::GetInstance().GetHints())
		hint->Hide();
	CEventManager& events = *CEventManager::GetInstance();
	if (events.GetCountryEvents().empty())
		events.LoadEvents();
	ASSERT_FALSE(events.GetCountryEvents().empty());
	// Country events in the player's scope, province events in its capital's.
	CScriptScope countryScope(7);
	countryScope.SetCountry(m_State->GetPlayerTag());
	countryScope.MakeRoot();
	CScriptScope provinceScope = countryScope;
	provinceScope.SetProvinceId(m_State->GetPlayerTag().GetCountry()->GetCapital());
	provinceScope.MakeRoot();
	const std::pair<const std::vector<std::unique_ptr<CEvent>>*, const CScriptScope*> lists[] = {
		{&events.GetCountryEvents(), &countryScope}, {&events.GetProvinceEvents(), &provinceScope}};
	size_t mostOptions = 0;
	for (const auto& [list, scope] : lists)
		for (const std::unique_ptr<CEvent>& event : *list)
		{
			auto window = std::make_unique<CEventWindow>(*event, *scope, m_Idler->GetClockSeconds());
			const std::string title = window->GetTitle();
			mostOptions = std::max(mostOptions, window->GetButtons().size());
			m_Idler->AddEventWindow(std::move(window));
			for (const std::string& fault : Check("the event window \"" + title + "\""))
				faults.push_back(fault);
			m_Idler->DeletePopups();
			Frames(1);
		}
	EXPECT_GE(mostOptions, 3u) << "an event of several options";

	ASSERT_FALSE(CHintManager::GetInstance().GetHints().empty());
	for (const std::unique_ptr<CHintWindow>& hint : CHintManager::GetInstance().GetHints())
	{
		ASSERT_NE(hint->GetWindow(), nullptr) << hint->GetName();
		for (int page = 0; page < hint->GetPageCount(); ++page)
		{
			hint->Show();
			hint->SelectPage(page);
			for (const std::string& fault : Check("the hint " + hint->GetName() + "'s page " + std::to_string(page + 1)))
				faults.push_back(fault);
			hint->Hide();
		}
	}
	Frames(1);

	CTutorial::Install();
	m_Idler->StartTutorial(true, 1);
	auto* tutorial = dynamic_cast<CTutorial*>(m_Idler->GetTutorial());
	ASSERT_NE(tutorial, nullptr);
	ASSERT_GT(tutorial->GetChapterCount(), 0);
	for (int chapter = 1; chapter <= tutorial->GetChapterCount(); ++chapter)
	{
		m_Idler->StartTutorial(true, chapter);
		tutorial = dynamic_cast<CTutorial*>(m_Idler->GetTutorial());
		ASSERT_NE(tutorial, nullptr);
		CTutorialChapter& current = *tutorial->GetChapter(chapter);
		for (int page = 1; page <= current.GetPageCount(); ++page)
		{
			ASSERT_TRUE(current.SetPage(page)) << chapter << " " << page;
			for (const std::string& fault : Check("the tutorial's chapter " + std::to_string(chapter) + " page " + std::to_string(page)))
				faults.push_back(fault);
		}
	}
	m_Idler->StartTutorial(false, 0);
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The reports of three battles of one place, and an event window opened over them: the newest report takes the place
// of the others, and the event hides it whole, with no control of the report showing through it or around it.
TEST_P(LayoutCheckInGameTest, BattleReportsAndAnEventOverThemHideWhatTheyCover)
{
	for (const std::unique_ptr<CHintWindow>& hint : CHintManager::GetInstance().GetHints())
		hint->Hide();
	auto& views = dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews());
	const CCountryTag player = m_State->GetPlayerTag();
	CProvince* place = m_State->FindProvince(player.GetCountry()->GetCapital());
	ASSERT_NE(place, nullptr);
	std::vector<std::string> faults;
	for (const char* name : {"Battle of Grorkmora", "Battle of Grorkmora", "Battle of Grorkmora"})
	{
		CBattleResult result;
		result.SetName(name);
		result.GetAttacker().SetCountry(player);
		result.GetDefender().SetCountry(CountryDatabase::GetInstance()->FindValidTag("GBR"));
		result.GetDefenderCountries() = {result.GetDefender().GetCountry()};
		CMessageParameterList parameters;
		parameters.Add("NAME", name);
		parameters.Add("WINORLOSE", "Victory");
		AddBattleReportParameters(parameters, result);
		const CMessageValue message(CMessageHandler::GetInstance()->GetMessageType("LANDBATTLEOVER"), parameters, player, 0, place,
			CCountryTag(), 0, std::string());
		ASSERT_TRUE(views.ShowCombatReport(message));
		for (const std::string& fault : Check(std::string("the reports of ") + name))
			faults.push_back(fault);
	}
	EXPECT_EQ(ShownAll("EndOfLandCombatPopup").size(), 1u) << "the reports of one place";
	CEventManager& events = *CEventManager::GetInstance();
	if (events.GetCountryEvents().empty())
		events.LoadEvents();
	ASSERT_FALSE(events.GetCountryEvents().empty());
	CScriptScope scope(7);
	scope.SetCountry(player);
	scope.MakeRoot();
	m_Idler->AddEventWindow(std::make_unique<CEventWindow>(*events.GetCountryEvents().front(), scope, m_Idler->GetClockSeconds()));
	for (const std::string& fault : Check("an event over the battle reports"))
		faults.push_back(fault);
	m_Idler->DeletePopups();
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The army list of three armies, opened under a peace window the player opened first, then brought to the front as a
// click on its background does: under each row's name the pick finds the row right over the list's frame, with no
// other window between them, and the peace window over both or under both.
TEST_P(LayoutCheckInGameTest, TheArmyListsRowsStandWithItsFrameAmongTheOtherWindows)
{
	for (const std::unique_ptr<CHintWindow>& hint : CHintManager::GetInstance().GetHints())
		hint->Hide();
	CPeaceView& peace = OpenPeaceView(CountryDatabase::GetInstance()->FindValidTag("GBR"));
	CFixedWindow* cover = peace.GetPrePeaceWindow() != nullptr && peace.GetPrePeaceWindow()->IsVisible() ? peace.GetPrePeaceWindow()
																										: peace.GetPeaceWindow();
	ASSERT_TRUE(cover != nullptr && cover->IsVisible());
	cover->BringToFront();
	SelectArmiesOfOneProvince(3);
	CFixedWindow* list = Shown<CFixedWindow>(CUnitListPanel::WINDOW_TYPE);
	ASSERT_NE(list, nullptr);
	cover->SetPosition(list->GetPosition());
	const std::vector<CGuiObject*> rows = ShownAll("multi_unitpanel_entry");
	ASSERT_EQ(rows.size(), 3u);
	const struct
	{
		const char* what;
		std::function<void()> step;
		bool listInFront;
	} cases[] = {
		{"the peace window over the list", [] {}, false},
		{"the list brought to the front", [list] { list->BringToFront(); }, true},
	};
	for (const auto& test : cases)
	{
		test.step();
		Frames(1);
		for (CGuiObject* row : rows)
		{
			const auto* name = dynamic_cast<const CFixedWindow&>(*row).Find(GUI_KIND_TEXTBOX, "name");
			SPoint middle;
			ASSERT_TRUE(name != nullptr && GetElementScreenMiddle(*name, middle)) << test.what;
			const std::vector<CGuiObject*> hits = m_Application->GetGuiManager()->GetRegistry().Pick(middle.x, middle.y);
			// Each hit, front first: 'r' of the row, 'f' of the list's frame, 'o' of another window.
			std::string order;
			for (CGuiObject* hit : hits)
			{
				const bool inRow = std::any_of(rows.begin(), rows.end(), [hit](const CGuiObject* each) { return each->Contains(hit); });
				order += inRow ? (row->Contains(hit) ? "r" : "") : list->Contains(hit) ? "f" : "o";
			}
			const std::size_t firstRow = order.find('r');
			const std::size_t firstFrame = order.find('f');
			const std::size_t otherBetween = order.find('o', firstRow);
			EXPECT_TRUE(firstRow != std::string::npos && firstFrame != std::string::npos && firstRow < firstFrame &&
				(otherBetween == std::string::npos || otherBetween > firstFrame))
				<< test.what << ": the pick under a row's name, front first, is " << order;
			EXPECT_EQ(!order.empty() && order.front() == 'r', test.listInFront) << test.what << ": " << order;
		}
	}
}

// Every option of every sample event, hovered: its tooltip tells what the option does (nothing for an option whose
// effects say nothing, as flags and variables), over the event window and every other, and it fits.
TEST_P(LayoutCheckInGameTest, EveryEventOptionTellsItsEffectsInItsTooltip)
{
	for (const std::unique_ptr<CHintWindow>& hint : CHintManager::GetInstance().GetHints())
		hint->Hide();
	CEventManager& events = *CEventManager::GetInstance();
	if (events.GetCountryEvents().empty())
		events.LoadEvents();
	UseRestingMouse();
	const CCountryTag player = m_State->GetPlayerTag();
	CScriptScope countryScope(7);
	countryScope.SetCountry(player);
	countryScope.MakeRoot();
	CScriptScope provinceScope = countryScope;
	provinceScope.SetProvinceId(player.GetCountry()->GetCapital());
	provinceScope.MakeRoot();
	const std::pair<const std::vector<std::unique_ptr<CEvent>>*, const CScriptScope*> lists[] = {
		{&events.GetCountryEvents(), &countryScope}, {&events.GetProvinceEvents(), &provinceScope}};
	std::vector<std::string> faults;
	size_t told = 0;
	for (const auto& [list, scope] : lists)
		for (const std::unique_ptr<CEvent>& event : *list)
		{
			auto window = std::make_unique<CEventWindow>(*event, *scope, m_Idler->GetClockSeconds());
			const std::string title = window->GetTitle();
			m_Idler->AddEventWindow(std::move(window));
			Frames(1);
			const std::vector<CGuiObject*> buttons = ShownAll("EventOptionButton");
			EXPECT_FALSE(buttons.empty()) << title;
			for (const CGuiObject* button : buttons)
			{
				const std::string effects = StringTrim(CComputedTooltips::BuildEventOption(button->GetScope(), player).text);
				EXPECT_EQ(Hover(*button), effects) << title << ", option " << button->GetScope();
				told += effects.empty() ? 0 : 1;
				for (const std::string& fault : Check("the tooltip of \"" + title + "\"'s option " + button->GetScope()))
					faults.push_back(fault);
			}
			m_Idler->DeletePopups();
			Frames(1);
		}
	EXPECT_GE(told, 15u) << "the options of the sample events that have effects to tell";
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// Every control of the menu bar and the top bar under it, hovered: its tooltip leaves the top bar's date and figures
// in sight.
TEST_P(LayoutCheckInGameTest, TheBarsTooltipsLeaveTheTopBarsFiguresInSight)
{
	UseRestingMouse();
	Frames(1);
	std::vector<std::string> faults;
	int tips = 0;
	for (const char* name : {"menubar", CLayoutCheck::TOP_BAR_WINDOW})
	{
		const CFixedWindow* bar = Shown<CFixedWindow>(name);
		ASSERT_NE(bar, nullptr) << name;
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		{
			if (!object->IsVisible() || object == bar || !bar->Contains(object) || dynamic_cast<CFixedWindow*>(object) != nullptr ||
				Hover(*object).empty())
				continue;
			++tips;
			for (const std::string& fault : Check(std::string("the tooltip of the ") + name + "'s " + object->GetTypeName()))
				faults.push_back(fault);
		}
	}
	EXPECT_GE(tips, 12) << "the bars' tooltips";
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The decisions page of the overview tab: each decision's name tells what it is, its mark its conditions and its
// button its effects, in tooltips that stand over the tab and fit.
TEST_P(LayoutCheckInGameTest, EveryDecisionTellsItsConditionsAndEffectsInItsTooltips)
{
	UseRestingMouse();
	m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 1);
	Frames(1);
	std::vector<std::string> faults;
	for (const char* element : {"decision_name", "decision_info", "decision_execute"})
	{
		const std::vector<CGuiObject*> shown = ShownAll(element);
		EXPECT_GE(shown.size(), 2u) << element;
		for (const CGuiObject* entry : shown)
		{
			EXPECT_NE(Hover(*entry), "") << element;
			for (const std::string& fault : Check(std::string("the tooltip of a decision's ") + element))
				faults.push_back(fault);
		}
	}
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The counters of armies in one province and in the provinces around it, seen with the camera over each of them and
// with alert icons shown: no counter is drawn over another, over a city's name or over an alert.
namespace
{
class LayoutCheckMapIconsTest : public LayoutCheckInGameTest
{
protected:
	LayoutCheckMapIconsTest() { m_WithMap = true; }

	// A fault of a counter's picture: drawn over another control or covered by one.
	static bool NamesACounter(const std::string& fault)
	{
		return fault.find("lies partly off the screen") == std::string::npos &&
			(fault.find("window unit_mapicon") != std::string::npos || fault.find("window unit_naval_mapicon") != std::string::npos ||
				fault.find("window combat_mapicon") != std::string::npos);
	}
};
}

TEST_P(LayoutCheckMapIconsTest, CountersStandApartFromEachOtherTheCitiesAndTheAlerts)
{
	const CMap& map = *CMap::GetInstance();
	CProvince* capital = map.GetProvince(m_State->GetPlayerTag().GetCountry()->GetCapital());
	ASSERT_NE(capital, nullptr);
	std::vector<CProvince*> around{capital};
	for (const CAdjacency& border : capital->GetTemplate()->GetAdjacencies())
		if (CProvince* neighbour = map.GetProvince(border.neighbour); neighbour != nullptr && neighbour->GetTemplate()->IsLand())
			around.push_back(neighbour);
	ASSERT_GE(around.size(), 3u);
	// The player's armies first, then other countries'.
	std::vector<CUnit*> armies;
	for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
		if (unit->IsArmy())
			armies.push_back(unit);
	for (const CCountry* country : m_State->GetCountries())
		for (CUnit* unit : country->GetUnits())
			if (unit->IsArmy() && armies.size() < around.size() + 1 && country->GetTag() != m_State->GetPlayerTag())
				armies.push_back(unit);
	ASSERT_GE(armies.size(), 3u);
	// Two in the capital, one standing and one marching out; the others one to a province around it.
	for (size_t k = 0; k < armies.size(); ++k)
		armies[k]->SetLocation(around[k < 2 ? 0 : (k - 1) % around.size()], false);
	CList<int> path;
	path.PushBack(around[1]->GetId());
	armies[1]->SetPath(path, true);
	CAlertManager& alerts = *Panels().GetDialogs()->GetAlerts();
	for (int alert = 0; alert < 6; ++alert)
		alerts.ShowAlert(alert);
	std::vector<std::string> faults;
	int counters = 0;
	for (const CProvince* province : around)
	{
		m_Idler->GoToProvinceById(province->GetId());
		for (const std::string& fault : Check("the counters around " + province->GetName()))
			if (NamesACounter(fault))
				faults.push_back(fault);
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (auto* icon = dynamic_cast<CFixedWindow*>(object); icon != nullptr && icon->IsVisible() && icon->GetTypeName() == "unit_mapicon")
				++counters;
	}
	EXPECT_GE(counters, 3) << "counters on the screen";
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckInGameTest, ::testing::ValuesIn(LAYOUT_SCREENS),
	LayoutScreenName<::testing::TestParamInfo<SLayoutScreen>>);

// A tooltip shown after the window was hidden: the window takes the new text's height, not the last one's, and the
// text stands inside the rim of the window's frame.
TEST_P(LayoutCheckInGameTest, TheTooltipWindowHoldsItsTextInsideTheFrame)
{
	CFixedWindow* window = m_Idler->GetTooltipWindow();
	ASSERT_NE(window, nullptr);
	auto* box = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, "text"));
	const auto* background = dynamic_cast<const CGuiControl*>(window->GetBackground());
	ASSERT_NE(box, nullptr);
	ASSERT_NE(background, nullptr);
	const auto* picture = dynamic_cast<const C2DGfxObject*>(background->GetSpriteObject());
	ASSERT_NE(picture, nullptr);
	const auto* frame = dynamic_cast<const CCorneredTileSpriteType*>(picture->GetGfxType());
	ASSERT_NE(frame, nullptr);
	EXPECT_GE(box->GetPosition().x, frame->GetBorderX());
	EXPECT_GE(box->GetPosition().y, frame->GetBorderY());

	CTooltipInfo shortTip;
	shortTip.text = "Treasury";
	CTooltipInfo longTip;
	longTip.text = "Treasury";
	longTip.description = "The gold of the realm, filled by the taxes of its provinces and the trade of its ports, and emptied by its "
						  "regiments, its fleets, its envoys and the interest on its loans, month after month.";
	const SPoint screen{m_ScreenWidth, m_ScreenHeight};
	CTooltipDisplay display;
	const struct
	{
		const CTooltipInfo* info;
		double clock;
	} steps[] = {{&shortTip, 10.0}, {&shortTip, 12.0}, {nullptr, 13.0}, {&longTip, 14.0}, {&longTip, 16.0}};
	for (const auto& step : steps)
	{
		display.Show(*window, step.info != nullptr ? *step.info : CTooltipInfo{}, SPoint{100, 100}, step.clock, false, screen);
		if (!window->IsVisible())
			continue;
		const SPoint text = UnpackPoint(box->GetSize());
		EXPECT_GE(window->GetSize().y, text.y + 2 * box->GetPosition().y) << display.GetShownText();
		EXPECT_GE(window->GetSize().x, text.x + 2 * box->GetPosition().x) << display.GetShownText();
	}
	EXPECT_NE(display.GetShownText().find("month after month"), std::string::npos);
}

// The player's army lays siege to an enemy fortress: selected, it shows the siege view; the outliner has a row for
// the siege; the province's panel names its owner and its cores on their shields; and each screen fits.
TEST_P(LayoutCheckInGameTest, APlayersSiegeShowsInItsViewsAndTheShieldsTellTheirCountries)
{
	UseRestingMouse();
	CUnit* army = nullptr;
	for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
		if (unit->IsArmy() && army == nullptr)
			army = unit;
	ASSERT_NE(army, nullptr);
	// HAL's fortress of Grorkmora, its own troops sent away.
	CProvince* fortress = m_State->FindProvince(1);
	ASSERT_NE(fortress, nullptr);
	ASSERT_GE(fortress->GetFortLevel(), 1);
	for (CCountry* country : m_State->GetCountries())
		if (country != nullptr)
			for (CUnit* unit : country->GetUnits())
				if (unit->GetLocation() == fortress)
					unit->SetLocation(m_State->FindProvince(2), false);
	army->SetLocation(fortress, false);
	m_State->GetCombatManager().CheckUnit(*army, fortress);
	ASSERT_NE(fortress->GetSiege(), nullptr);
	std::vector<std::string> faults;

	m_Idler->AddToSelection(army);
	Frames(2);
	const CGuiObject* title = Shown<CGuiObject>("siegeview_title");
	EXPECT_NE(title, nullptr) << "the siege view of the selected besieger";
	for (const std::string& fault : Check("the siege view"))
		faults.push_back(fault);
	Close();

	Panels().ToggleOutliner();
	Frames(2);
	int rows = 0;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		rows += object->GetTypeName() == "outliner_siege_entry" && !object->IsReleasePending() ? 1 : 0;
	EXPECT_EQ(rows, 1) << "the outliner's row of the siege";
	Close();

	m_Idler->ShowProvinceView(fortress->GetId());
	Frames(2);
	const std::string owner = fortress->GetOwner().GetName();
	for (const char* shield : {"owner_shield", "CoreShield"})
	{
		const std::vector<CGuiObject*> shown = ShownAll(shield);
		ASSERT_FALSE(shown.empty()) << shield;
		for (const CGuiObject* element : shown)
		{
			const std::string tip = Hover(*element);
			EXPECT_NE(tip.find(owner), std::string::npos) << shield << ": " << tip;
			for (const std::string& fault : Check(std::string("the besieged province's ") + shield))
				faults.push_back(fault);
		}
	}
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckMapIconsTest, ::testing::ValuesIn(LAYOUT_SCREENS),
	LayoutScreenName<::testing::TestParamInfo<SLayoutScreen>>);
