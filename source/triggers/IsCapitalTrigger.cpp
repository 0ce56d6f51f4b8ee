/*
 * Checks whether a province is the capital of its own owner and compares the answer with the
 * yes/no value.
 */
#include "triggers/IsCapitalTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CIsCapitalTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	const CCountry* owner = province->HasOwner() ? GetCountryOf(province->GetOwner()) : nullptr;
	// An unowned province counts as no capital, so "no" holds for it, while a missing province has
	// already failed both values.
	return (owner != nullptr && owner->GetCapital() == province->GetId()) == m_Value;
}

void CIsCapitalTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsCapitalTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Highlight(GetProvinceName(scope.GetProvinceId())) + GetStateLine("IS_CAPITAL", "IS_NOT_CAPITAL", m_Value, negated);
}
