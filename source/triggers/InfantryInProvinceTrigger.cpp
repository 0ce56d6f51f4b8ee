/*
 * Counts land regiments over the armies standing in a province and compares the sum with the value
 * read.
 */
#include "triggers/InfantryInProvinceTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"

bool CInfantryInProvinceTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	int count = 0;
	for (const CUnit* unit : province->GetUnits())
	{
		// Units that are not armies are passed over with all they hold.
		if (!unit->IsArmy())
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
			count += subUnit->IsLand() ? 1 : 0;
	}
	// Armies with 2 and 1 land regiments give 3, which meets a value of 3; a value of 0 holds even
	// with no army.
	return count >= m_Value;
}

void CInfantryInProvinceTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CInfantryInProvinceTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Localise2(negated ? "HAVE_LESS_THAN_INFANTRY_IN" : "HAVE_MORE_THAN_INFANTRY_IN", "PROVINCE", Highlight(GetProvinceName(scope.GetProvinceId())), "UNITS",
			   Highlight(std::to_string(m_Value))) +
		"\n";
}
