/*
 * Searches the neighbours of the scope's province for unowned land that can be entered, and stops
 * at the first one found.
 */
#include "triggers/HasEmptyAdjacentProvinceTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

bool CHasEmptyAdjacentProvinceTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() > 0 ? scope.FindProvince() : nullptr;
	// The borders are kept in the template, so a province without one has no neighbours to search.
	const CProvinceTemplate* provinceTemplate = province ? province->GetTemplate() : nullptr;
	if (provinceTemplate == nullptr)
		return false;
	for (const CAdjacency& adjacency : provinceTemplate->GetAdjacencies())
	{
		const CProvince* neighbour = GetProvinceOf(adjacency.neighbour);
		const CProvinceTemplate* neighbourTemplate = neighbour ? neighbour->GetTemplate() : nullptr;
		// Sea provinces have no owner either, so the land test is needed to keep them from
		// counting.
		if (neighbourTemplate != nullptr && !neighbour->HasOwner() && neighbourTemplate->IsLand() &&
			!neighbourTemplate->IsImpassable())
			return true;
	}
	return false;
}

void CHasEmptyAdjacentProvinceTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CHasEmptyAdjacentProvinceTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_EMPTY_ADJACENT_PROVINCE", "HAVE_NO_EMPTY_ADJACENT_PROVINCE", negated) + "\n";
}
