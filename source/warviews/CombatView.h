// The battle view: the land battle of the selected army, both sides with their commanders, troops, reserve, the
// three fighting flanks with their phases, and the modifiers of each side, filled once per game hour. It keeps the
// shown army's id and finds the battle through it at every use, so a battle that ended gives nothing.
#pragma once

#include <memory>
#include <string>

#include "core/Date.h"
#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "script/ObjectRef.h"

class CCombat;
class CCombatModifierIcons;
class CCombatSide;
class CFixedWindow;
class CGuiObject;
class CUnit;
class CViewContext;

class CCombatView : public CFileReloadListener
{
public:
	// Makes the hidden "combat" window and binds its hint button.
	explicit CCombatView(CViewContext& context);
	~CCombatView() override;

	// A new window, shown and filled again.
	bool OnReload() override;
	void Open();
	void Close();
	bool IsOpen() const;
	// The army whose battle the view shows; the panels are filled again when that battle is another one.
	void SetUnit(const CUnit& unit);
	// Every frame while shown: both panels once per game hour, the retreat icon always.
	void Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// The battle of the shown army now; null once the army left it or is gone.
	CCombat* GetCombat() const;
	CFixedWindow* GetWindow() const { return m_Window; }
	const CCombatModifierIcons& GetModifierIcons(bool attacker) const { return attacker ? *m_AttackerIcons : *m_DefenderIcons; }

private:
	void CreateWindow();
	// Scope, name, both panels, the terrain picture.
	void Refresh(const CCombat& combat);
	void UpdateSide(const CCombatSide& side, const std::string& panelName);
	void UpdateModifiers(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel);
	void UpdateFlank(const CCombatSide& side, int flank, CFixedWindow& panel);
	void UpdateReserve(const CCombatSide& side, CFixedWindow& panel, bool attackerPanel);
	void ClearModifierIcons();

	// Tooltips.
	const CCombatSide* SideOfElement(const CCombat& combat, const CGuiObject& element) const;
	bool PhaseLightTooltip(const CCombat& combat, const CGuiObject& element, CTooltipInfo& info) const;
	std::string ReserveText(const CCombatSide& side) const;
	std::string ModifierText(const CCombat& combat, const CGuiObject& element) const;
	static std::string FrontageModifierText(const CCombat& combat, const CCombatSide& side);
	static std::string LeaderLines(const CCombatSide& side, int flank, bool withMorale);

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	CObjectRef m_Unit;
	const CCombat* m_Shown = nullptr;
	CDate m_LastRefresh = CDate::InitNull();
	std::unique_ptr<CCombatModifierIcons> m_AttackerIcons;
	std::unique_ptr<CCombatModifierIcons> m_DefenderIcons;
};
