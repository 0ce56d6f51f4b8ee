// The battle view: the land battle of the selected army, both sides with their commanders, troops, reserve, the
// three fighting flanks with their phases, and the modifiers of each side, filled once per game hour. It keeps the
// shown army's id and finds the battle through it at every use, so a battle that ended gives nothing.
#pragma once

#include <string>

#include "core/Date.h"
#include "core/TooltipInfo.h"
#include "warviews/CombatWindowView.h"

class CCombatSide;
class CFixedWindow;
class CGuiObject;

class CCombatView : public CCombatWindowView
{
public:
	// Makes the hidden "combat" window and binds its hint button.
	explicit CCombatView(CViewContext& context);

	// Every frame while shown: both panels once per game hour, the retreat icon always.
	void Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

private:
	// Scope, name, both panels, the terrain picture.
	void Refresh(const CCombat& combat) override;
	void UpdateSide(const CCombatSide& side, const std::string& panelName);
	void UpdateModifiers(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel);
	// A flank's elements; its shield shows the flag of the country of the side's shown army (-1: left as it was).
	void UpdateFlank(const CCombatSide& side, int flank, CFixedWindow& panel, int countryIndex);
	void UpdateReserve(const CCombatSide& side, CFixedWindow& panel, bool attackerPanel);

	// Tooltips.
	const CCombatSide* SideOfElement(const CCombat& combat, const CGuiObject& element) const;
	bool PhaseLightTooltip(const CCombat& combat, const CGuiObject& element, CTooltipInfo& info) const;
	std::string ReserveText(const CCombatSide& side) const;
	std::string ModifierText(const CCombat& combat, const CGuiObject& element) const;
	static std::string FrontageModifierText(const CCombat& combat, const CCombatSide& side);
	static std::string LeaderLines(const CCombatSide& side, int flank, bool withMorale);

	CDate m_LastRefresh = CDate::InitNull();
};
