// One row of the military tab's brigade list: a template of the player's country with its men, its cost and its
// picture; a click opens the page that raises it in many provinces.
#pragma once

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CBrigade;
class CCountryMilitaryView;
class CViewContext;

class CBrigadeEntry : public CWindowHandle
{
public:
	CBrigadeEntry(CViewContext& context, CCountryMilitaryView& view);
	~CBrigadeEntry() override;

	// Fills the row for the brigade and keeps its cost for sorting.
	void SetBrigade(const CBrigade& brigade);
	void OnClicked();
	CTooltipInfo GetTooltip() const;

	const CBrigade* GetBrigade() const { return m_Brigade; }
	CFixedPoint GetCost() const { return m_Cost; }
	// Whether the last rebuild of the list found the brigade again.
	bool IsSeen() const { return m_Seen; }
	void SetSeen(bool seen) { m_Seen = seen; }

private:
	CViewContext& m_Context;
	CCountryMilitaryView& m_View;
	const CBrigade* m_Brigade = nullptr;
	CFixedPoint m_Cost;
	bool m_Seen = false;
	CGuiMemberCallback<CBrigadeEntry> m_ClickCallback;
};
