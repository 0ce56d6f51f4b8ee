// The in-game views with the war views over the panels: the unit panels, the combat and siege views and the
// war overview join the province panel and the country screen the panels library builds.
#pragma once

#include <memory>

#include "panels/InGamePanels.h"

class CBattleViews;
class CPeaceView;
class CUnitPanels;
class CProvince;
class CViewContext;
class CWarOverview;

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
	// The land or naval battle report joins the popup list; it takes the place of a report of the same place still
	// open, so that the reports of one siege or one battlefield do not pile up over the map.
	bool ShowCombatReport(const CMessageValue& message) override;
	bool CloseNewestReport() override;
	// The two selected units in the reorganisation window.
	void OpenReorganisation(CUnit& first, CUnit& second) override;
	// The peace view against the opponent and the war overview of the war against the enemy.
	void OpenPeaceView(const CCountryTag& opponent) override;
	bool IsPeaceViewOpen() const override;
	void ClosePeaceView() override;
	bool ClickPeaceMap(int provinceId) override;
	void OpenWarOverview(const CCountryTag& enemy) override;
	bool IsWarOverviewOpen() const override;
	void CloseWarOverview() override;

	// The unit panels, the reorganisation and sub-unit windows and the battle views answer their elements; the
	// panels' views answer the rest.
	bool GetViewTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const override;
	// The unit panels in order, then the single-unit panel.
	CUnit* FindUnitOfElement(const CGuiObject* element) const override;

	CUnitPanels* GetUnitPanels() const { return m_UnitPanels.get(); }
	CBattleViews* GetBattleViews() const { return m_BattleViews.get(); }
	CPeaceView* GetPeaceView() const { return m_PeaceView.get(); }
	CWarOverview* GetWarOverview() const { return m_WarOverview.get(); }

private:
	// Closes the open battle reports of the place.
	static void CloseCombatReportsOf(CViewContext& context, const CProvince* place);
	// The war overview and the peace view, whose colouring the peace map mode takes.
	void CreatePeaceViews(CViewContext& context);
	bool GetUnitTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const;
	bool GetBattleTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const;
	// The tooltip of the leader a portrait shows, while that leader still serves a country; empty otherwise.
	static CTooltipInfo GetPortraitLeaderTooltip(const CGuiObject& element);
	// The open dialogs come to the front, in the order they opened.
	void RaiseDialogs();

	std::unique_ptr<CUnitPanels> m_UnitPanels;
	std::unique_ptr<CBattleViews> m_BattleViews;
	std::unique_ptr<CPeaceView> m_PeaceView;
	std::unique_ptr<CWarOverview> m_WarOverview;
};
