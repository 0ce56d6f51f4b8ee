// The in-game views the panels library builds for the in-game state: the province panel, the country screen's
// tabs and the popup list, driven by the state's frames and the game's refresh requests.
#pragma once

#include <memory>

#include "application/InGameViews.h"

class CCountryScreen;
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
	// The open panel's update, the country screen's frame and the sweep of finished popups.
	void Update() override;
	void RefreshProvinceView(int provinceId) override;
	void UpdateProvinceName(int provinceId) override;
	void ShowProvince(int provinceId) override;
	void OpenCountryTab(int tab, int page) override;
	bool IsCountryScreenOpen() const override;
	void CloseCountryScreen() override;
	bool IsProvinceViewOpen() const override;
	void CloseProvinceView() override;

	CViewContext* GetContext() const { return m_Context.get(); }
	CProvinceView* GetProvinceView() const { return m_ProvinceView.get(); }
	CCountryScreen* GetCountryScreen() const { return m_CountryScreen.get(); }

private:
	std::unique_ptr<CViewContext> m_Context;
	std::unique_ptr<CProvinceView> m_ProvinceView;
	std::unique_ptr<CCountryScreen> m_CountryScreen;
};
