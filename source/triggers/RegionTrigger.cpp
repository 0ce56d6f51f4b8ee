#include "triggers/RegionTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/Region.h"
#include "rules/Localise.h"
#include "script/Token.h"

#include <algorithm>

bool CRegionTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr || m_Region == nullptr)
		return false;
	const auto& regions = province->GetRegions();
	return std::find(regions.begin(), regions.end(), m_Region) != regions.end();
}

void CRegionTrigger::ReadValue(const CToken& value)
{
	const CMap* map = CMap::GetInstance();
	m_Region = map ? map->FindRegion(value.text) : nullptr;
}

std::string CRegionTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	if (m_Region == nullptr)
		return std::string();
	const std::string province = "\xA7Y" + GetProvinceName(scope.GetProvinceId());
	if (negated)
		return province + "\xA7W" + Localise("IS_NOT_IN_THE_REGION") + "\xA7Y" + m_Region->GetDisplayName() + "\xA7W\n";
	return province + "\xA7W " + Localise("IS_IN_REGION") + "\xA7Y " + m_Region->GetDisplayName() + "\xA7W\n";
}
