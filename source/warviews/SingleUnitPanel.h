// The panel of the one army or navy the selection comes down to: an army's four flanks with their leaders, sizes,
// morale and frontage and its strength by type, with the buttons that split it, detach its slowest regiments and
// step through the province's armies; a navy's ships, one row each, and its transport places.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "script/ObjectRef.h"

class CArmy;
class CFixedWindow;
class CFlankDesigner;
class CGuiObject;
class CShipListEntry;
class CSubUnitDetailWindow;
class CUnit;
class CUnitPanels;
class CViewContext;

class CSingleUnitPanel
{
public:
	explicit CSingleUnitPanel(CUnitPanels& panels);
	~CSingleUnitPanel();
	CSingleUnitPanel(const CSingleUnitPanel&) = delete;
	CSingleUnitPanel& operator=(const CSingleUnitPanel&) = delete;

	// Nothing for the unit shown; otherwise the panel hides and builds its window for the unit.
	void SetUnit(const CUnit* unit);
	void Show();
	void Hide();
	bool IsVisible() const;
	// Every frame while it shows the selection.
	void Refresh();

	void OnSelectNext(CGuiObject* button);
	void OnSelectPrevious(CGuiObject* button);
	void OnSplit();
	void OnDetachSlowest();
	void OnFlankPortrait(CGuiObject* portrait);
	// Opens the flank designer for the army shown; nothing for a navy.
	void OnExpandFlankDesigner();

	// The tooltips of the panel's elements, of its ship rows and, while they are open, of its detail window and
	// the flank designer.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	CTooltipInfo GetFlankDesignerTooltip(const CGuiObject& element) const;

	// The country with the most sub-units in the flank, the first met on a tie; the army's own when it is empty.
	static int PickDominantCountry(const CArmy& army, int flank);
	// The next (or previous) unit of the same country and kind in the unit's province, wrapping once; null when
	// there is none besides the unit.
	static CUnit* FindNeighbour(const CUnit& unit, bool next);
	// The lowest of the speeds and the lowest above it (100 when there is none).
	static void FindSlowestSpeeds(const std::vector<CFixedPoint>& speeds, CFixedPoint& slowest, CFixedPoint& next);
	// The type a type icon's frame shows: frames 1 to 8 from guard on, from 9 on again from guard; -1 for frame 0.
	static int GetTypeOfIconFrame(int frame);

	CFixedWindow* GetWindow() const { return m_Window; }
	CUnit* GetUnit() const;
	CSubUnitDetailWindow& GetDetailWindow() const { return *m_DetailWindow; }
	CFlankDesigner& GetFlankDesigner() const { return *m_FlankDesigner; }
	CViewContext& GetContext() const;
	const std::vector<std::unique_ptr<CShipListEntry>>& GetShipRows() const { return m_ShipRows; }

private:
	void BuildWindow();
	void ReleaseWindow();
	void ConnectArmyButtons(bool connect);
	void Step(bool next);
	void RefreshFlanks(const CArmy& army);
	void RefreshTypeCounts(const CUnit& unit);
	void RefreshShips(const CUnit& navy);
	void BuildShipList();
	CTooltipInfo GetDetachSlowestTooltip(const CUnit& unit) const;
	CTooltipInfo GetArmyTooltip(const CArmy& army, const CGuiObject& element) const;
	CTooltipInfo GetFlankTotalTooltip(const CArmy& army, const std::vector<std::string>& parts) const;
	CTooltipInfo GetNavyTooltip(const CGuiObject& element) const;

	CUnitPanels& m_Panels;
	CFixedWindow* m_Window = nullptr;
	CObjectRef m_Unit;
	std::vector<std::unique_ptr<CShipListEntry>> m_ShipRows;
	CGuiMemberCallback<CSingleUnitPanel> m_NextCallback;
	CGuiMemberCallback<CSingleUnitPanel> m_PreviousCallback;
	CGuiMemberCallback<CSingleUnitPanel> m_SplitCallback;
	CGuiMemberCallback<CSingleUnitPanel> m_DetachCallback;
	CGuiMemberCallback<CSingleUnitPanel> m_PortraitCallback;
	CGuiMemberCallback<CSingleUnitPanel> m_FlankDesignerCallback;
	std::unique_ptr<CFlankDesigner> m_FlankDesigner;
	std::unique_ptr<CSubUnitDetailWindow> m_DetailWindow;
};
