/*
 * Passes a siege test to the shared province search, which stops at the first unit that passes.
 * Units of every country count, so the country argument stays an empty tag.
 */
#include "triggers/UnitInSiegeTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "triggers/UnitsInProvinceTrigger.h"

bool CUnitInSiegeTrigger::Evaluate(CScriptScope& scope) const
{
	return CUnitsInProvinceTrigger::AnyUnitInProvince(
		scope, [](const CUnit& unit, const CCountryTag&) { return unit.IsInSiege(); }, CCountryTag());
}

std::string CUnitInSiegeTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_UNITS_IN_SIEGE", "HAVE_NO_UNITS_IN_SIEGE", negated) + "\n";
}
