/*
 * Searches the scope's province for a fighting unit of the province's owner, using the shared
 * search.
 */
#include "triggers/UnitInBattleTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "triggers/UnitsInProvinceTrigger.h"

bool CUnitInBattleTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	// The search takes a plain function pointer, so the lambda can't capture the owner; it travels
	// as the country argument instead.
	return CUnitsInProvinceTrigger::AnyUnitInProvince(
		scope, [](const CUnit& unit, const CCountryTag& owner) { return unit.IsInCombat() && unit.GetCountry() == owner; },
		province->GetOwner());
}

std::string CUnitInBattleTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_UNITS_IN_BATTLE", "HAVE_NO_UNITS_IN_BATTLE", negated) + "\n";
}
