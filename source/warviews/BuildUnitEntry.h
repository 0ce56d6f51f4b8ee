// One row of the build-unit page: a brigade template of the player's country with what it costs and what it is
// worth when raised in the province, a banner and a picture that raise it, and tooltips that explain each value.
#pragma once

#include <string>

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CBrigade;
class CCountry;
class CGuiObject;
class CProvince;
class CViewContext;

class CBuildUnitEntry : public CWindowHandle
{
public:
	// The values are those of the province owner's country, computed once here.
	CBuildUnitEntry(CViewContext& context, const CBrigade& brigade, const CProvince& province);
	~CBuildUnitEntry() override;

	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// The banner's or the picture's click: a "buildunit" for the player's country under two ids of this machine.
	void OnRecruit(CGuiObject* clicked);

	// The value the sort key of the page compares (2 size ... 13 supply cost, fixed point by its raw value).
	int GetSortValue(int key) const;
	const std::string& GetTypeName() const { return m_TypeName; }
	const CBrigade& GetBrigade() const { return m_Brigade; }
	CFixedPoint GetCost() const { return m_Cost; }
	int GetSize() const { return m_Size; }
	int GetInitiative() const { return m_Initiative; }
	// The number of regiments or ships the template raises.
	int GetSubUnitCount() const;
	CGuiObject* GetBanner() const;

private:
	void ComputeValues(const CCountry& owner);
	void FillStats();
	// The template country's modifier of the key as the factor 1 + M, in fixed point.
	CFixedPoint GetFactor(const CCountry& country, int key) const;
	std::string GetPhaseLines(int statistic, const CCountry& country) const;
	std::string GetStatText(const std::string& name, const CCountry& owner, const CCountry& templateCountry) const;
	std::string GetStatDelayedText(const std::string& name, const CCountry& owner, const CCountry& templateCountry) const;

	int m_Size = 0;
	CFixedPoint m_Cost;
	CFixedPoint m_ManpowerCost;
	int m_BuildTime = 0;
	CFixedPoint m_Speed;
	CFixedPoint m_Attack;
	CFixedPoint m_Defense;
	int m_Initiative = 0;
	CFixedPoint m_Morale;
	CFixedPoint m_Frontage;
	CFixedPoint m_Evasion;
	CFixedPoint m_SupplyCost;
	std::string m_TypeName;
	CViewContext& m_Context;
	const CBrigade& m_Brigade;
	const CProvince& m_Province;
	CGuiMemberCallback<CBuildUnitEntry> m_RecruitCallback;
};
