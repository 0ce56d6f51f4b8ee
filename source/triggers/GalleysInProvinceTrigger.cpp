/*
 * Counts the galleys of the navies in the scope's province, ship by ship, and compares the total
 * with a script number.
 */
#include "triggers/GalleysInProvinceTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"

bool CGalleysInProvinceTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	int count = 0;
	for (const CUnit* unit : province->GetUnits())
	{
		// Armies stand in the same unit list and are passed over.
		if (!unit->IsNavy())
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
			count += subUnit->GetType() == SUBUNIT_GALLEY ? 1 : 0;
	}
	// With no galleys the count is 0, so a value of 0 holds in any province found, while a missing
	// province has already failed.
	return count >= m_Value;
}

void CGalleysInProvinceTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CGalleysInProvinceTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Localise2(negated ? "HAVE_LESS_THAN_GALLEYS_IN" : "HAVE_MORE_THAN_GALLEYS_IN", "PROVINCE", Highlight(GetProvinceName(scope.GetProvinceId())), "UNITS",
			   Highlight(std::to_string(m_Value))) +
		"\n";
}
