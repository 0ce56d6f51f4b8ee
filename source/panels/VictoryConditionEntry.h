// A row of the victory tab's objectives: a province that counts for the player's land or naval dominance, the
// flag of who holds it for dominance, and a button that centres the map on it.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CProvince;
class CViewContext;

class CVictoryConditionEntry : public CWindowHandle
{
public:
	CVictoryConditionEntry(CViewContext& context, const CProvince& province, bool land);
	~CVictoryConditionEntry() override;

	void OnGoto();
	// The go-to button's line, or whether the province is held by us or by whom, and for which dominance.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	const CProvince& GetProvince() const { return m_Province; }
	bool IsLand() const { return m_Land; }

private:
	CViewContext& m_Context;
	const CProvince& m_Province;
	bool m_Land;
	CGuiMemberCallback<CVictoryConditionEntry> m_GotoCallback;
};
