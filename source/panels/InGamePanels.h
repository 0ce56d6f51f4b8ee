// The in-game views the panels library builds for the in-game state: the province panel, the country screen's
// tabs and the popup list, driven by the state's frames and the game's refresh requests.
#pragma once

#include <memory>
#include <string>

#include "application/InGameViews.h"

class CCountryDiplomacyView;
class CCountryMilitaryView;
class CCountryScreen;
class CInGameDialogs;
class COutliner;
class CLedgerInterface;
class CModifierListWindow;
class CProvinceView;
class CViewContext;

class CInGamePanels : public CInGameViews
{
public:
	CInGamePanels();
	~CInGamePanels() override;

	// Installs the maker of these views for the in-game state and the class of the dialog types.
	static void Install();

	// The views under the running GUI manager; nothing without one.
	void Create(CIdler& state) override;
	// The open panel's update, the outliner's rebuild while open, the country screen's frame (with its refresh on the first frame of a new day) and
	// the sweep of finished popups.
	void Update() override;
	void RefreshProvinceView(int provinceId) override;
	void UpdateProvinceName(int provinceId) override;
	void ShowProvince(int provinceId) override;
	void OpenCountryTab(int tab, int page) override;
	// The player's requests, due loans and event windows in their dialogs.
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override;
	void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date) override;
	std::unique_ptr<CPopup> MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state) override;
	bool ShowInfoDialog(const std::string& title, const std::string& description) override;
	// The open tab of that index refills itself at the next frame.
	void RefreshCountryPanel(int page) override;
	// The province panel and the country screen close.
	void CloseAllPanels() override;
	bool IsCountryScreenOpen() const override;
	void CloseCountryScreen() override;
	int GetOpenCountryTab() const override;
	bool IsProvinceViewOpen() const override;
	void CloseProvinceView() override;
	// The diplomacy tab shows the country when it owns a province.
	void SelectDiplomacyCountry(const CCountryTag& country) override;
	void ToggleOutliner() override;
	bool IsOutlinerOpen() const override;

	// The province panel, the country screen's open tab, the popups and the modifier list answer their elements.
	bool GetViewTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const override;
	void OpenModifierList() override;
	// The hint manager's windows for the game, its frame and its end.
	void StartHints(bool showSplash, CGuiObject* menubar) override;
	void UpdateHints() override;
	void EndHints() override;
	// The province panel's pages and the military tab's build window, as the tutorial names them.
	bool IsProvincePageOpen(int page) const override;
	void OpenProvincePage(int page) override;
	void ResetProvincePage() override;
	bool IsBrigadeBuildOpen() const override;
	void CloseBrigadeBuild() override;
	void OpenBrigadeBuild() override;
	void ToggleGotoBox() override;
	void AddBoxesKeptClear(std::vector<SRect>& boxes) const override;
	CWindowsBelowLine* GetUnderIcons() const override;
	bool OpenInGameLobby(SLobbyStart start) override;
	bool UpdateInGameLobby() override;
	void CloseInGameLobby() override;
	void CreateChat(CSession& session) override;
	CConsoleWindow* GetConsole() const override;
	bool HandleConsoleKey(CInputEvent& event) override;
	bool TakesClosingKey(int keyCode, int message) const override;
	bool CloseToolWindow() override;
	void CloseConsole() override;
	CIdler* MakeEndGameState(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map) override;
	bool FillRightClickMenu(CFixedWindow& menu, const CProvince& province) override;
	void ShowLedger(int page) override;
	void CloseLedger() override;
	bool IsLedgerOpen() const override;
	int GetLedgerPage() const override;
	void HandleLedgerInput(std::vector<CInputEvent>& events) override;
	void OnBuildingOrdered(int provinceId) override;

	CViewContext* GetContext() const { return m_Context.get(); }
	CModifierListWindow* GetModifierList() const { return m_ModifierList.get(); }
	CProvinceView* GetProvinceView() const { return m_ProvinceView.get(); }
	CCountryScreen* GetCountryScreen() const { return m_CountryScreen.get(); }
	// The country screen's diplomacy tab; null before Create.
	CCountryDiplomacyView* GetDiplomacyView() const;
	COutliner* GetOutliner() const { return m_Outliner.get(); }
	// The ledger; null before Create.
	CLedgerInterface* GetLedger() const;
	// The alert row, the go-to box and the other dialogs; null before Create.
	CInGameDialogs* GetDialogs() const { return m_Dialogs.get(); }

private:
	// The last popup that holds the element answers; false when none does.
	bool GetPopupTooltip(const CGuiObject& element, CTooltipInfo& info) const;
	// The military tab's view; null before the views exist.
	CCountryMilitaryView* GetMilitaryView() const;

private:
	// The alert row, the message bar, the go-to box and the right-click rows, with what they ask of the state.
	void CreateDialogWindows(CIdler& state);

	std::unique_ptr<CViewContext> m_Context;
	std::unique_ptr<CProvinceView> m_ProvinceView;
	std::unique_ptr<CCountryScreen> m_CountryScreen;
	std::unique_ptr<CInGameDialogs> m_Dialogs;
	std::unique_ptr<COutliner> m_Outliner;
	std::unique_ptr<CModifierListWindow> m_ModifierList;
	// The game's day at the last update; -1 before the first.
	int m_LastDay = -1;
};
