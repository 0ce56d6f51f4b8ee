// The in-game views the panels library builds for the in-game state: the province panel, the country screen's
// tabs and the popup list, driven by the state's frames and the game's refresh requests.
#pragma once

#include <memory>
#include <string>

#include "application/InGameViews.h"

class CCountryScreen;
class CInGameDialogs;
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
	// The open panel's update, the country screen's frame (with its refresh on the first frame of a new day) and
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
	void ToggleGotoBox() override;
	bool FillRightClickMenu(CFixedWindow& menu, const CProvince& province) override;

	CViewContext* GetContext() const { return m_Context.get(); }
	CProvinceView* GetProvinceView() const { return m_ProvinceView.get(); }
	CCountryScreen* GetCountryScreen() const { return m_CountryScreen.get(); }
	CInGameDialogs* GetDialogs() const { return m_Dialogs.get(); }

private:
	// The alert row, the message bar, the go-to box and the right-click rows, with what they ask of the state.
	void CreateDialogWindows(CIdler& state);

	std::unique_ptr<CViewContext> m_Context;
	std::unique_ptr<CProvinceView> m_ProvinceView;
	std::unique_ptr<CCountryScreen> m_CountryScreen;
	std::unique_ptr<CInGameDialogs> m_Dialogs;
	// The game's day at the last update; -1 before the first.
	int m_LastDay = -1;
};
