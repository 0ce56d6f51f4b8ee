// "combat_terrain": holds when the battle of the scope's combat is fought on the terrain; outside a battle
// only a terrain the map does not know holds.
#pragma once

#include "triggers/Trigger.h"

class CTerrainCategory;

class CCombatTerrainTrigger : public CTrigger
{
public:
	CCombatTerrainTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// A terrain of the map by its script name; nothing without a map or for another name.
	void ReadValue(const CToken& value) override;
	// The terrain's localised name in quotes; nothing for no terrain.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CTerrainCategory* m_Terrain = nullptr;
};
