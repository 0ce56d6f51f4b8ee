// The in-game views with the war views over the panels: the unit panels, the combat and siege views and the
// war overview join the province panel and the country screen the panels library builds.
#pragma once

#include <memory>

#include "panels/InGamePanels.h"

class CBattleViews;
class CUnitPanels;

class CInGameWarViews : public CInGamePanels
{
public:
	CInGameWarViews();
	~CInGameWarViews() override;

	// Installs the maker of these views for the in-game state, and what the panels install.
	static void Install();

	void Create(CIdler& state) override;
	void Update() override;
	void SelectionChanged() override;
	void ShowProvince(int provinceId) override;
	// The land or naval battle report joins the popup list.
	bool ShowCombatReport(const CMessageValue& message) override;
	// The two selected units in the reorganisation window.
	void OpenReorganisation(CUnit& first, CUnit& second) override;

	CUnitPanels* GetUnitPanels() const { return m_UnitPanels.get(); }
	CBattleViews* GetBattleViews() const { return m_BattleViews.get(); }

private:
	// The open dialogs come to the front, in the order they opened.
	void RaiseDialogs();

	std::unique_ptr<CUnitPanels> m_UnitPanels;
	std::unique_ptr<CBattleViews> m_BattleViews;
};
