// One row of the military tab's build page: a core province that can raise the chosen brigade, with its check box,
// the days until the brigade would stand there, the closest rally point and the first recruitment already queued.
#pragma once

#include <string>

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CBrigade;
class CCountryMilitaryView;
class CProvince;
class CViewContext;

class CBrigadeProvinceEntry : public CWindowHandle
{
public:
	CBrigadeProvinceEntry(CViewContext& context, CCountryMilitaryView& view);
	~CBrigadeProvinceEntry() override;

	// Fills the row for the province and the brigade.
	void SetProvince(const CProvince& province, const CBrigade& brigade);
	// Checks or unchecks the box without telling anyone.
	void SetChecked(bool checked);
	bool IsChecked() const;
	// Shows or hides the row's highlight.
	void SetHighlighted(bool highlighted);
	void OnCheckChanged();
	void OnGotoProvince();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	const CProvince* GetProvince() const { return m_Province; }
	const CBrigade* GetBrigade() const { return m_Brigade; }
	int GetRallyPointProvince() const { return m_RallyPointProvince; }
	const std::string& GetRallyPointName() const { return m_RallyPointName; }
	int GetDistance() const { return m_Distance; }
	int GetTime() const { return m_Time; }
	const std::string& GetConstructionName() const { return m_ConstructionName; }
	int GetIndex() const { return m_Index; }
	void SetIndex(int index) { m_Index = index; }

private:
	void FindRallyPoint();
	void FindConstruction();

	CViewContext& m_Context;
	CCountryMilitaryView& m_View;
	const CProvince* m_Province = nullptr;
	std::string m_RallyPointName;
	int m_RallyPointProvince = -1;
	int m_Distance = 0;
	const CBrigade* m_Brigade = nullptr;
	std::string m_ConstructionName;
	int m_Time = 0;
	int m_Index = -1;
	CGuiMemberCallback<CBrigadeProvinceEntry> m_CheckCallback;
	CGuiMemberCallback<CBrigadeProvinceEntry> m_GotoCallback;
};
