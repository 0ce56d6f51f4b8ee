/*
 * Looks for the scope's country in the neighbour list of the other country.
 */
#include "triggers/NeighbourTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <algorithm>

bool CNeighbourTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* other = GetCountryOf(GetOther(scope));
	if (other == nullptr)
		return false;
	const std::vector<CCountryTag>& neighbours = other->GetNeighbours();
	// Only the other country has to be found; the scope's country is matched by tag alone, so its
	// own list is not consulted.
	return std::find(neighbours.begin(), neighbours.end(), scope.GetCountry()) != neighbours.end();
}

std::string CNeighbourTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("IS_NEIGHBOUR_WITH", "IS_NOT_NEIGHBOUR_WITH", negated, GetOther(scope).GetName());
}
