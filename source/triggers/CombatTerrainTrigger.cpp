/*
 * Turns a terrain name into the map's category when the value is read, then compares that pointer
 * with the terrain of the combat.
 */
#include "triggers/CombatTerrainTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Map.h"
#include "map/TerrainCategory.h"
#include "script/Token.h"

bool CCombatTerrainTrigger::Evaluate(CScriptScope& scope) const
{
	return scope.GetCombatContext().GetTerrain() == m_Terrain;
}

void CCombatTerrainTrigger::ReadValue(const CToken& value)
{
	const CMap* map = CMap::GetInstance();
	// Looked up at reading time, so the map must exist before the script is read.
	m_Terrain = map ? map->FindTerrainCategory(value.text) : nullptr;
}

std::string CCombatTerrainTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	if (m_Terrain == nullptr)
		return std::string();
	return LocaliseSense("TERRAIN_IS", "TERRAIN_IS_NOT", negated) + ": '\xA7Y" + m_Terrain->GetDisplayName() + "\xA7!'\n";
}
