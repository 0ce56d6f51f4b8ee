/*
 * Follows the scope's province to its template and on to the terrain category, whose script name
 * is compared with the name read by CStringTrigger.
 */
#include "triggers/TerrainTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "map/TerrainCategory.h"

namespace
{
const CTerrainCategory* TerrainOf(const CScriptScope& scope)
{
	// A null at one step is passed down the chain, so a scope with province id 0 ends as no
	// terrain.
	const CProvince* province = scope.GetProvinceId() >= 1 ? scope.FindProvince() : nullptr;
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	return provinceTemplate ? provinceTemplate->GetTerrainCategory() : nullptr;
}
}

bool CTerrainTrigger::Evaluate(CScriptScope& scope) const
{
	const CTerrainCategory* terrain = TerrainOf(scope);
	return terrain != nullptr && terrain->GetScriptName() == GetName();
}

std::string CTerrainTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	if (scope.GetProvinceId() < 1)
		return std::string();
	const CTerrainCategory* terrain = TerrainOf(scope);
	return LocaliseSense("TERRAIN_IS", "TERRAIN_IS_NOT", negated) + ": '\xA7Y" + (terrain ? terrain->GetDisplayName() : std::string()) +
		"\xA7!'\n";
}
