/*
 * Passes a leader test to the shared province search, which stops at the first unit that passes.
 * The test ignores its country argument, so an empty tag is handed over.
 */
#include "triggers/UnitHasLeaderTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "triggers/UnitsInProvinceTrigger.h"

bool CUnitHasLeaderTrigger::Evaluate(CScriptScope& scope) const
{
	return CUnitsInProvinceTrigger::AnyUnitInProvince(
		scope, [](const CUnit& unit, const CCountryTag&) { return unit.HasLeader(); }, CCountryTag());
}

std::string CUnitHasLeaderTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_A_UNITS_WITH_A_LEADER", "HAVE_NO_UNITS_WITH_A_LEADER", negated) + "\n";
}
