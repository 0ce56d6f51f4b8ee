// The views of the in-game interface as the in-game state knows them. The libraries above the application
// (panels, war views, dialogs) build them and install their maker at start-up; without one the state runs
// with no views, as tests of the state do.
#pragma once

#include "application/TooltipOwner.h"
#include "core/TooltipInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CConsoleWindow;
class CDate;
class CEngineApplication;
class CGraphicalMap;
class CCountryTag;
class CDiplomaticAction;
class CEventWindow;
class CGameInfo;
class CGuiObject;
class CInputEvent;
class CFixedWindow;
class CIdler;
class CInputEvent;
class CLoan;
class CMessageValue;
class CPopup;
class CProvince;
class CSession;
class CUnit;
class CWindowsBelowLine;
struct SRect;

class CInGameViews
{
public:
	using Maker = std::function<std::unique_ptr<CInGameViews>()>;

	virtual ~CInGameViews() = default;

	// Once, from the in-game state's preparation, after the map and the state's own windows exist.
	virtual void Create(CIdler& state) { (void)state; }
	// Every drawn frame of the in-game state, before the interface is drawn.
	virtual void Update() {}
	// The game's refresh requests for a province's panel and its name.
	virtual void RefreshProvinceView(int provinceId) { (void)provinceId; }
	virtual void UpdateProvinceName(int provinceId) { (void)provinceId; }
	// Opens the province's panel (a click on the map, a message's "go to").
	virtual void ShowProvince(int provinceId) { (void)provinceId; }
	// Opens the country screen's tab on the page; asking for the open tab closes the screen.
	virtual void OpenCountryTab(int tab, int page) { (void)tab; (void)page; }
	// The player's selection on the map changed (the in-game state's selection holds the new members).
	virtual void SelectionChanged() {}
	// A diplomatic request to the local player, answered in its dialog; without one it goes unanswered.
	virtual void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request);
	// A due loan of the local player's country, answered in its repayment dialog.
	virtual void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
	{
		(void)loan;
		(void)country;
		(void)date;
	}
	// The popup of the local player's event window: by default it decides without a window on screen.
	virtual std::unique_ptr<CPopup> MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state);
	// An information dialog with the texts, already localised; false when the views show none.
	virtual bool ShowInfoDialog(const std::string& title, const std::string& description)
	{
		(void)title;
		(void)description;
		return false;
	}
	// The country screen's tab of that index shows the game again when it is the open one.
	virtual void RefreshCountryPanel(int page) { (void)page; }
	// A battle report ("LANDBATTLEOVER", "NAVALBATTLEOVER") pops up as its own popup; false when no view took it.
	virtual bool ShowCombatReport(const CMessageValue& message)
	{
		(void)message;
		return false;
	}
	// Every big panel closes (the province panel, the country screen) before another window opens.
	virtual void CloseAllPanels() {}
	// Whether a tab of the country screen is open, and closing it.
	virtual bool IsCountryScreenOpen() const { return false; }
	virtual void CloseCountryScreen() {}
	// The open tab of the country screen (0 overview to 5 diplomacy); -1 while it is closed.
	virtual int GetOpenCountryTab() const { return -1; }
	// The reorganisation panel opens on the two units the player selected.
	virtual void OpenReorganisation(CUnit& first, CUnit& second)
	{
		(void)first;
		(void)second;
	}
	// Whether the province panel is open, and closing it.
	virtual bool IsProvinceViewOpen() const { return false; }
	virtual void CloseProvinceView() {}
	// The peace view against that country (it starts on its first step), whether it is open, and closing it.
	virtual void OpenPeaceView(const CCountryTag& opponent) { (void)opponent; }
	virtual bool IsPeaceViewOpen() const { return false; }
	virtual void ClosePeaceView() {}
	// The war overview of the war against that enemy, whether it is open, and closing it.
	virtual void OpenWarOverview(const CCountryTag& enemy) { (void)enemy; }
	virtual bool IsWarOverviewOpen() const { return false; }
	virtual void CloseWarOverview() {}
	// The diplomacy tab selects that country; the tab itself is opened by the state.
	virtual void SelectDiplomacyCountry(const CCountryTag& country) { (void)country; }
	// The outliner beside the map opens when closed and closes when open; whether it is open.
	virtual void ToggleOutliner() {}
	virtual bool IsOutlinerOpen() const { return false; }
	// A left click on the map (the province under the mouse, 0 for none) goes to the open peace view; false when
	// none is open and the click selects as usual.
	virtual bool ClickPeaceMap(int provinceId)
	{
		(void)provinceId;
		return false;
	}
	// The tooltip the views of that kind give the element; false when they are closed or none of them holds it.
	virtual bool GetViewTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
	{
		(void)owner;
		(void)element;
		(void)info;
		return false;
	}
	// The unit of the first open unit panel whose window holds the element (of any open panel for null).
	virtual CUnit* FindUnitOfElement(const CGuiObject* element) const
	{
		(void)element;
		return nullptr;
	}
	// The window listing the triggered modifiers that concern the player's country opens.
	virtual void OpenModifierList() {}
	// The province panel's pages the tutorial names.
	enum EProvincePage
	{
		PROVINCE_PAGE_BUILDINGS = 0,
		PROVINCE_PAGE_SHIPS = 1,
		PROVINCE_PAGE_REGIMENTS = 2,
	};
	// Whether the province panel is open on the page; opening it there when it holds a province; back to its first page.
	virtual bool IsProvincePageOpen(int page) const
	{
		(void)page;
		return false;
	}
	virtual void OpenProvincePage(int page) { (void)page; }
	virtual void ResetProvincePage() {}
	// The military tab's brigade build window: whether it shows, back from it, and into it for the brigade chosen.
	virtual bool IsBrigadeBuildOpen() const { return false; }
	virtual void CloseBrigadeBuild() {}
	virtual void OpenBrigadeBuild() {}
	// The go-to-province box opens, or closes while it is open.
	virtual void ToggleGotoBox() {}
	// Adds the screen boxes of the marks over the map that the counters of units make way for (the alert icons).
	virtual void AddBoxesKeptClear(std::vector<SRect>& boxes) const { (void)boxes; }
	// The windows kept under the icons shown below the top bar as they grow; null without them.
	virtual CWindowsBelowLine* GetUnderIcons() const { return nullptr; }
	// The right-click menu's rows for the province; false when it offers nothing and the menu stays hidden.
	virtual bool FillRightClickMenu(CFixedWindow& menu, const CProvince& province)
	{
		(void)menu;
		(void)province;
		return false;
	}
	// The in-game lobby of a multiplayer game, opened shown: the local player's name, the start record (whose port and
	// session name the lobby sets), and the state's ways to take over the lobby's session and to end the game. False
	// when the views have no lobby.
	struct SLobbyStart
	{
		std::string playerName;
		CGameInfo* record = nullptr;
		std::function<void(std::unique_ptr<CSession>)> setSession;
		std::function<void()> endGame{};
	};
	virtual bool OpenInGameLobby(SLobbyStart start)
	{
		(void)start;
		return false;
	}
	// The lobby's frame; false once it has closed (it is hidden then) or when there is none.
	virtual bool UpdateInGameLobby() { return false; }
	// "startgame" has run: the lobby closes.
	virtual void CloseInGameLobby() {}
	// The chat of a multiplayer game becomes the global chat window, drawn over the map.
	virtual void CreateChat(CSession& session) { (void)session; }

	// The ledger: opened at a page, closed, whether it is open and the page it shows; while it is open it takes the
	// frame's input events before the interface.
	virtual void ShowLedger(int page) { (void)page; }
	virtual void CloseLedger() {}
	virtual bool IsLedgerOpen() const { return false; }
	virtual int GetLedgerPage() const { return 0; }
	virtual void HandleLedgerInput(std::vector<CInputEvent>& events) { (void)events; }
	// A building was ordered in the province: the ledger's building buttons are judged again.
	virtual void OnBuildingOrdered(int provinceId) { (void)provinceId; }
	// The developer console of the game; null when the views have none.
	virtual CConsoleWindow* GetConsole() const { return nullptr; }
	// The keys that close the open console or go-to box, which they take though their input lines have the keyboard.
	virtual bool TakesClosingKey(int keyCode, int message) const
	{
		(void)keyCode;
		(void)message;
		return false;
	}
	// Closes the small tool windows (the go-to box, the modifier list); false when none was open.
	virtual bool CloseToolWindow() { return false; }
	// Closes the newest open battle report; false when none was open.
	virtual bool CloseNewestReport() { return false; }
	virtual void CloseConsole() {}
	// A key of the frame offered to the console first (its toggle, and the history arrows while it is open), and
	// Escape to the open go-to box; true when one of them took it.
	virtual bool HandleConsoleKey(CInputEvent& event)
	{
		(void)event;
		return false;
	}
	// The state of the end-of-game screen that follows the finished game, keeping its map; null for none.
	virtual CIdler* MakeEndGameState(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map);
	// The context help of a starting game (its first hint opened when asked, the menu bar's marks shown over it), of
	// each drawn frame, and of the game's end.
	virtual void StartHints(bool showSplash, CGuiObject* menubar)
	{
		(void)showSplash;
		(void)menubar;
	}
	virtual void UpdateHints() {}
	virtual void EndHints() {}

	// The maker the program installs; the in-game state asks it for its views.
	static void SetMaker(Maker maker) { MakerSlot() = std::move(maker); }
	static std::unique_ptr<CInGameViews> Make()
	{
		return MakerSlot() ? MakerSlot()() : std::make_unique<CInGameViews>();
	}

private:
	static Maker& MakerSlot()
	{
		static Maker maker;
		return maker;
	}
};
