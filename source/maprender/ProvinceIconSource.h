// A thing of a province's graphics the mouse can rest on: its port model (kind 5), its two province icons (kinds 3
// and 4) or its construction icon (kind 7). None joins a selection; each is named after its province.
#pragma once

#include "map/TooltipSource.h"

class CProvince;

class CProvinceIconSource : public CTooltipSource
{
public:
	CProvinceIconSource(int kind, int provinceId) : m_Kind(kind), m_ProvinceId(provinceId) {}

	int GetSourceType() const override { return m_Kind; }
	bool IsSourceValid() const override { return false; }
	// The port's text "PORT_TOOLTIP" with the ship repair rate of the player's country there; the province's own
	// tooltip for the other kinds.
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection&) override {}
	void OnDeselected() override {}
	void MoveTo(CProvince*, bool) override {}
	// The province's name; empty while the map has no such province.
	const std::string& GetName() const override;

private:
	const CProvince* GetProvince() const;

	int m_Kind;
	int m_ProvinceId;
};
