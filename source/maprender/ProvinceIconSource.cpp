/*
 * Answers a mouse rest with the tooltip and name of the province behind an icon or port. The
 * province is looked up by number on every call, so a missing map or province gives an empty
 * answer.
 */
#include "maprender/ProvinceIconSource.h"

#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

CTooltipInfo CProvinceIconSource::GetTooltip(int value) const
{
	const CProvince* province = GetProvince();
	if (province == nullptr)
		return CTooltipInfo();
	if (m_Kind != SOURCE_PORT)
		return province->GetTooltip(value);
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CFixedPoint rate = state != nullptr ? province->GetShipRepairRate(state->GetPlayerTag()) : CFixedPoint();
	CTooltipInfo tooltip;
	tooltip.text = Localise2("PORT_TOOLTIP", "PROVINCE", province->GetName(), "REINFORCE", FormatPercentColoured(rate, 2, true));
	return tooltip;
}

const std::string& CProvinceIconSource::GetName() const
{
	static const std::string none;
	const CProvince* province = GetProvince();
	return province != nullptr ? province->GetName() : none;
}

const CProvince* CProvinceIconSource::GetProvince() const
{
	const CMap* map = CMap::GetInstance();
	// Valid numbers start at 1: with a count of 100, provinces 1 to 99 are looked up, while 0 and
	// 100 give null.
	return map != nullptr && m_ProvinceId > 0 && m_ProvinceId < map->GetNumProvinces() ? map->GetProvince(m_ProvinceId) : nullptr;
}
