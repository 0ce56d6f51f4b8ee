// The detail window of one regiment or ship: its brigade, strength, morale, the combat values of each phase as
// they count for its country, its picture and the enemies it destroyed; it steps through the sub-units of its unit.
#pragma once

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"
#include "script/ObjectRef.h"

class CFixedWindow;
class CGuiObject;
class CSubUnit;
class CViewContext;

class CSubUnitDetailWindow : public CFileReloadListener
{
public:
	explicit CSubUnitDetailWindow(CViewContext& context);
	~CSubUnitDetailWindow() override;
	CSubUnitDetailWindow(const CSubUnitDetailWindow&) = delete;
	CSubUnitDetailWindow& operator=(const CSubUnitDetailWindow&) = delete;

	bool OnReload() override;
	void Show();
	void Hide();
	bool IsVisible() const;
	void ShowSubUnit(const CSubUnit& subUnit);
	// The next or, for the "prev" button, the previous sub-unit of the shown one's unit, wrapping round.
	void OnNextPrev(CGuiObject* button);
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	CFixedWindow* GetWindow() const { return m_Window; }
	CSubUnit* GetSubUnit() const;

	// The values the window shows, as the country's modifiers make them.
	static CFixedPoint GetStrengthFactor(const CSubUnit& subUnit);
	static CFixedPoint GetAttack(const CSubUnit& subUnit, int phase);
	static CFixedPoint GetDefense(const CSubUnit& subUnit, int phase);
	static int GetInitiative(const CSubUnit& subUnit, int phase);
	static CFixedPoint GetSpeed(const CSubUnit& subUnit);
	// The phase an element "attack_b", "defense_c", "initiative_p" names: b 0, c 1, p 2, anything else 0.
	static int GetElementPhase(const std::string& name, const std::string& prefix);
	// The captured flags (sunk ships for a ship): how many, and below them the enemies grouped by country, each
	// group under its flag.
	static CTooltipInfo GetFlagsTooltip(const CSubUnit& subUnit);

private:
	void BindControls();
	void FillFlagList(const CSubUnit& subUnit);
	CTooltipInfo GetPhaseTooltip(const CSubUnit& subUnit, const std::string& name) const;
	CTooltipInfo GetFlagEntryTooltip(const CSubUnit& subUnit, const CGuiObject& element) const;

	CFixedWindow* m_Window = nullptr;
	CViewContext& m_Context;
	CGuiMemberCallback<CSubUnitDetailWindow> m_CloseCallback;
	CGuiMemberCallback<CSubUnitDetailWindow> m_StepCallback;
	CObjectRef m_SubUnit;
};
