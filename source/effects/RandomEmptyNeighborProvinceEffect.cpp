/*
 * Picks one unowned land province among the scope's neighbours and runs or describes the children
 * there. Execute and Describe both call Choose, which rebuilds the candidate list and leaves the
 * pick to PickProvince. When it reports none, nothing runs and the text is empty.
 */
#include "effects/RandomEmptyNeighborProvinceEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

namespace
{
// Land that is not wasteland and that no valid country owns.
bool IsEmptyLand(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Null is passed down the chain, so a missing game, province or template makes the answer
	// false.
	const CProvince* province = state ? state->FindProvince(id) : nullptr;
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	return provinceTemplate != nullptr && provinceTemplate->IsLand() && !provinceTemplate->IsImpassable() &&
		   !province->GetOwner().IsValid();
}
}

bool CRandomEmptyNeighborProvinceEffect::Choose(CScriptScope& scope, CScriptScope& chosen)
{
	m_Candidates.clear();
	CScriptScope copy(scope);
	for (int province : GetNeighbourProvinces(scope))
	{
		if (!IsEmptyLand(province))
			continue;
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			m_Candidates.push_back(province);
	}
	// The pick is given the original scope, because the copy still holds the last neighbour that
	// was tested.
	return PickProvince(scope, m_Candidates, chosen);
}

void CRandomEmptyNeighborProvinceEffect::Execute(CScriptScope& scope, int)
{
	CScriptScope chosen;
	if (Choose(scope, chosen))
		RunChildren(chosen, 0);
}

std::string CRandomEmptyNeighborProvinceEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int)
{
	CScriptScope chosen;
	// No header is written, so the children stay at the caller's depth.
	return Choose(scope, chosen) ? DescribeChildren(chosen, depth, pending, 0) : std::string();
}
