// The naval combat view: the sea battle of the selected navy, each fleet's admiral, position, morale against the
// best naval morale of the battle and ships by class, both lists of ships, the phase and the modifiers of each
// side, refreshed every frame. It keeps the shown navy's id and finds the battle through it at every use.
#pragma once

#include <string>

#include "core/TooltipInfo.h"
#include "warviews/CombatWindowView.h"

class CCombatSide;
class CFixedPoint;
class CFixedWindow;
class CGuiObject;
class CListBox;

class CNavalCombatView : public CCombatWindowView
{
public:
	// Makes the hidden "naval_combat" window.
	explicit CNavalCombatView(CViewContext& context);

	// Every frame while shown: the ship lists rebuilt when a side's ship count changed, the panels, the modifiers
	// and the retreat icon; a side without ships hides the window.
	void Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// The highest naval morale of the battle's countries, never below 1.0.
	static CFixedPoint GetMaxNavalMorale(const CCombat& combat);

private:
	void Refresh(const CCombat& combat) override;
	void UpdateSides(const CCombat& combat);
	void UpdateSidePanel(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel);
	void UpdateModifiers(const CCombatSide& side);
	void RebuildShipLists(const CCombat& combat);
	CListBox* FindShipList(const char* name) const;
	CTooltipInfo ModifierTooltip(const CCombat& combat, const CGuiObject& element) const;
	const CCombatSide* SideOfPanelElement(const CCombat& combat, const CGuiObject& element) const;

	int m_AttackerShips = 0;
	int m_DefenderShips = 0;
};
