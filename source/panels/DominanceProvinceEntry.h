// A row of the overview's dominance lists: a province that counts for the country's land or naval dominance, the
// flag of the country that holds it for dominance, and a button that centres the map on it.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CCountryTag;
class CProvince;
class CViewContext;

class CDominanceProvinceEntry : public CWindowHandle
{
public:
	explicit CDominanceProvinceEntry(CViewContext& context);
	~CDominanceProvinceEntry() override;

	// The province's name and the flag of its dominating controller.
	void SetProvince(const CProvince& province);
	const CProvince* GetProvince() const { return m_Province; }
	// The controller of the province, or its overlord when it has one.
	CCountryTag GetDominatingController() const;
	void OnGoto();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

private:
	CViewContext& m_Context;
	const CProvince* m_Province = nullptr;
	CGuiMemberCallback<CDominanceProvinceEntry> m_GotoCallback;
};

// Entries by their province's name, byte by byte, and by the name of the dominating controller.
bool CompareProvinceEntriesByName(const CDominanceProvinceEntry* a, const CDominanceProvinceEntry* b);
bool CompareProvinceEntriesByController(const CDominanceProvinceEntry* a, const CDominanceProvinceEntry* b);
