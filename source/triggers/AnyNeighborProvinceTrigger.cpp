/*
 * Takes the borders of the scope's province from its template and the owners of the neighbours
 * from the game state, stopping at the first neighbour that fulfils the block.
 */
#include "triggers/AnyNeighborProvinceTrigger.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Localise.h"

bool CAnyNeighborProvinceTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CProvince* province = scope.FindProvince();
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	// Without a province or its template there are no borders to walk, so the condition fails.
	if (!provinceTemplate)
		return false;
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Every kind of border counts, impassable ones included; unowned neighbours such as seas do not.
	for (const CAdjacency& adjacency : provinceTemplate->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
		if (!neighbour || !neighbour->HasOwner())
			continue;
		// Only the province changes between visits; the rest of the copy stays as the caller
		// passed it.
		copy.SetProvinceId(adjacency.neighbour);
		if (visit(copy))
			return true;
	}
	return false;
}

std::string CAnyNeighborProvinceTrigger::GetLabel(CScriptScope&) const
{
	return Localise("NEIGHBOR_PROVINCE_STARTS");
}
