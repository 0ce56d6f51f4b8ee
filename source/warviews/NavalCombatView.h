// The naval combat view: the sea battle of the selected navy, each fleet's admiral, position, morale against the
// best naval morale of the battle and ships by class, both lists of ships, the phase and the modifiers of each
// side, refreshed every frame. It keeps the shown navy's id and finds the battle through it at every use.
#pragma once

#include <memory>
#include <string>

#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "script/ObjectRef.h"

class CCombat;
class CCombatModifierIcons;
class CCombatSide;
class CFixedWindow;
class CGuiObject;
class CListBox;
class CUnit;
class CViewContext;

class CNavalCombatView : public CFileReloadListener
{
public:
	// Makes the hidden "naval_combat" window.
	explicit CNavalCombatView(CViewContext& context);
	~CNavalCombatView() override;

	// A new window, shown and filled again.
	bool OnReload() override;
	void Open();
	void Close();
	bool IsOpen() const;
	// The navy whose battle the view shows; everything is filled again when that battle is another one.
	void SetUnit(const CUnit& unit);
	// Every frame while shown: the ship lists rebuilt when a side's ship count changed, the panels, the modifiers
	// and the retreat icon; a side without ships hides the window.
	void Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// The battle of the shown navy now; null once the navy left it or is gone.
	CCombat* GetCombat() const;
	CFixedWindow* GetWindow() const { return m_Window; }
	const CCombatModifierIcons& GetModifierIcons(bool attacker) const { return attacker ? *m_AttackerIcons : *m_DefenderIcons; }
	// The highest naval morale of the battle's countries, never below 1.0.
	static CFixedPoint GetMaxNavalMorale(const CCombat& combat);

private:
	void CreateWindow();
	void Refresh(const CCombat& combat);
	void UpdateSides(const CCombat& combat);
	void UpdateSidePanel(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel);
	void UpdateModifiers(const CCombatSide& side);
	void RebuildShipLists(const CCombat& combat);
	CListBox* FindShipList(const char* name) const;
	void ClearModifierIcons();
	CTooltipInfo ModifierTooltip(const CCombat& combat, const CGuiObject& element) const;
	const CCombatSide* SideOfPanelElement(const CCombat& combat, const CGuiObject& element) const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	CObjectRef m_Unit;
	const CCombat* m_Shown = nullptr;
	int m_AttackerShips = 0;
	int m_DefenderShips = 0;
	std::unique_ptr<CCombatModifierIcons> m_AttackerIcons;
	std::unique_ptr<CCombatModifierIcons> m_DefenderIcons;
};
