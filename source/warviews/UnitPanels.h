// The panels of the player's selected units as the in-game state shows them: a unit panel for each selected unit
// of one kind, the single-unit panel when the selection comes down to one army or navy, the reorganisation window
// of two units, the leader selection panel they share, and the one new unit an order may be waiting for.
#pragma once

#include <memory>
#include <vector>

#include "core/Date.h"
#include "core/IdPair.h"
#include "core/Mouse.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"

class CFixedWindow;
class CGuiObject;
class CIdler;
class CLeaderSelectionPanel;
class CReorgWindow;
class CSingleUnitPanel;
class CTooltipSource;
class CUnit;
class CUnitView;
class CViewContext;

class CUnitPanels
{
public:
	explicit CUnitPanels(CViewContext& context);
	~CUnitPanels();
	CUnitPanels(const CUnitPanels&) = delete;
	CUnitPanels& operator=(const CUnitPanels&) = delete;

	// Every frame: the panels follow the selection; a selected unit in battle hides them all.
	void Update();
	// When the selection changed since last seen: the unit panels are laid out again, the reorganisation window
	// closes unless two units of one kind stay selected, and a waiting new unit is no longer waited for.
	void SelectionChanged();
	// The unit panels on the screen now: the single-unit panel and the shown unit views.
	int CountShownPanels() const;
	// The answer of the panel whose window holds the element; false when none does.
	bool FindTooltip(const CGuiObject& element, CTooltipInfo& info) const;

	CViewContext& GetContext() const { return m_Context; }
	CIdler& GetState() const;
	// The selected armies and navies, in selection order.
	std::vector<CUnit*> GetSelectedUnits() const;
	// Opens the reorganisation window for exactly two selected units, in selection order.
	void OpenReorgForSelection();
	void OpenReorg(CUnit& first, CUnit& second);

	// The new unit a "new unit" order waits for: at most one at a time, for the day it was ordered and the next.
	bool IsNewUnitPending() const { return !m_PendingNewUnit.IsNull(); }
	void SetPendingNewUnit(const CIdPair& id);
	// Once the waited-for unit exists it joins the selection and the reorganisation window opens; a new day
	// without it, or a changed selection, ends the wait.
	void CheckPendingNewUnit();

	CLeaderSelectionPanel& GetLeaderPanel() const { return *m_LeaderPanel; }
	CSingleUnitPanel& GetSingleUnitPanel() const { return *m_SingleUnitPanel; }
	CReorgWindow& GetReorgWindow() const { return *m_ReorgWindow; }
	const std::vector<std::unique_ptr<CUnitView>>& GetUnitViews() const { return m_UnitViews; }

private:
	// One panel for each unit by position; the panels of the positions left over go.
	void SetUnitPanels(const std::vector<CUnit*>& units);
	void HideAll();
	void ShowOne(CUnit& unit);
	void ShowSeveral(const std::vector<CUnit*>& units);
	// One unit's panel stands where its type puts it. The panels of several units stand in a row right of the army
	// list ("multi_unitpanel"), level with its top, a row as long as the screen's width allows, the next row below;
	// the reorganisation windows stand under the first row.
	void PlaceUnitPanels();
	SPoint GetSeveralPanelsStart() const;
	SPoint GetReorgPosition() const;

	CViewContext& m_Context;
	std::unique_ptr<CLeaderSelectionPanel> m_LeaderPanel;
	std::unique_ptr<CSingleUnitPanel> m_SingleUnitPanel;
	std::unique_ptr<CReorgWindow> m_ReorgWindow;
	std::vector<std::unique_ptr<CUnitView>> m_UnitViews;
	CIdPair m_PendingNewUnit;
	CDate m_PendingSince;
	bool m_SelectionChanged = true;
	// The selected units as last seen, to notice a change whoever made it.
	std::vector<CIdPair> m_LastSelection;
};
