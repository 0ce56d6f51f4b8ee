/*
 * Checks a list of units and then leaves the game unchanged.
 */
#include "military/ReinforceCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

#include <algorithm>

CReinforceCommand::CReinforceCommand()
	: CUnitListCommandOf(KEYWORD_REINFORCE)
{
}

CReinforceCommand::CReinforceCommand(const std::vector<CUnit*>& units)
	: CUnitListCommandOf(KEYWORD_REINFORCE, units)
{
}

bool CReinforceCommand::IsValid() const
{
	// An empty list must be refused here, since none_of below is true for an empty range.
	if (m_Units.empty() || m_Units.size() > MAX_LISTED_UNITS)
		return false;
	const std::vector<CUnit*> units = ResolveUnits(m_Units);
	// One missing or fighting unit refuses the whole order.
	return std::none_of(
		units.begin(), units.end(), [](const CUnit* unit) { return unit == nullptr || unit->IsInCombat(); });
}

void CReinforceCommand::Execute()
{
}
