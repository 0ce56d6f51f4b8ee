// "terrain": holds when the scope's province has the terrain of that script name, letter case included.
#pragma once

#include "triggers/StringTrigger.h"

class CTerrainTrigger : public CStringTrigger
{
public:
	CTerrainTrigger() = default;

	// Never in a scope without a province.
	bool Evaluate(CScriptScope& scope) const override;
	// Names the terrain the province has, not the one asked for; nothing without a province.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
