// Which battle window the player's selection shows: the battle view for the first selected army in a land battle,
// the naval combat view for a navy in a sea battle, the siege view for an army besieging; each frame the shown
// window follows the selection and closes once its battle is over.
#pragma once

#include <memory>

#include "core/TooltipInfo.h"

class CCombatView;
class CNavalCombatView;
class CSiegeView;
class CGuiObject;
class CMapSelection;
class CUnit;
class CViewContext;

class CBattleViews
{
public:
	explicit CBattleViews(CViewContext& context);
	~CBattleViews();
	CBattleViews(const CBattleViews&) = delete;
	CBattleViews& operator=(const CBattleViews&) = delete;

	// After the selection changed: the view of the first selected unit in an active battle opens; true when one
	// did, and the unit panels then stay closed.
	bool SelectionChanged(const CMapSelection& selection);
	// Every frame: the open battle window follows the first selected unit in a combat, or closes; with none open,
	// a selected unit whose battle has begun since opens its view.
	void Update(const CMapSelection& selection);
	// A click on the province: its siege shows when the player's country holds it against besiegers; any other
	// province closes the siege view.
	void ProvinceClicked(int provinceId);
	// Whether a battle window covers the unit panels now.
	bool IsShowingBattle() const;
	// The tooltip of an element of an open battle window; false when none of them holds it.
	bool GetTooltip(const CGuiObject& element, CTooltipInfo& info) const;

	CCombatView& GetCombatView() const { return *m_CombatView; }
	CNavalCombatView& GetNavalCombatView() const { return *m_NavalView; }
	CSiegeView& GetSiegeView() const { return *m_SiegeView; }

	// In a combat whose other side still has strength (or which does not list the unit).
	static bool IsInActiveBattle(const CUnit& unit);

private:
	// The view of the first selected army, else navy, in an active battle opens; false when none fights.
	bool ShowBattleOfSelection(const CMapSelection& selection);
	void ShowSiege(int provinceId);

	CViewContext& m_Context;
	std::unique_ptr<CCombatView> m_CombatView;
	std::unique_ptr<CNavalCombatView> m_NavalView;
	std::unique_ptr<CSiegeView> m_SiegeView;
};
