/*
 * Either compares the number of units in the scope's province with a value, or looks for one unit
 * of the THIS or FROM country. Other triggers reuse its static search with tests of their own.
 */
#include "triggers/UnitsInProvinceTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

bool CUnitsInProvinceTrigger::Evaluate(CScriptScope& scope) const
{
	if (IsThis() || IsFrom())
		return AnyUnitInProvince(
			scope, [](const CUnit& unit, const CCountryTag& country) { return unit.GetCountry() == country; }, GetOther(scope));
	const CProvince* province = scope.FindProvince();
	// A value of 0 holds in any province found, even an empty one; a missing province fails
	// whatever the value.
	return province != nullptr && province->GetUnits().GetCount() >= m_Value;
}

void CUnitsInProvinceTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CUnitsInProvinceTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const std::string province = Highlight(GetProvinceName(scope.GetProvinceId()));
	if (IsThis() || IsFrom())
		return Localise2(negated ? "HAVE_NO_UNITS_IN" : "HAVE_UNITS_IN", "PROVINCE", province, "COUNTRY",
				   Highlight(GetOther(scope).GetName())) +
			"\xA7W\n";
	return Localise1(negated ? "HAVE_LESS_UNITS_IN_THAN" : "HAVE_MORE_UNITS_IN_THAN", "PROVINCE", province) +
		Highlight(std::to_string(m_Value)) + "\n";
}

// The test must be a lambda without captures to convert to this pointer type; what it needs to
// compare comes in through country.
bool CUnitsInProvinceTrigger::AnyUnitInProvince(const CScriptScope& scope,
	bool (*test)(const CUnit& unit, const CCountryTag& country), const CCountryTag& country)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	for (const CUnit* unit : province->GetUnits())
	{
		if (test(*unit, country))
			return true;
	}
	return false;
}

CCountryTag CUnitsInProvinceTrigger::GetOther(const CScriptScope& scope) const
{
	// Anything but THIS falls to FROM, so callers check IsThis or IsFrom first.
	return IsThis() ? scope.GetThisCountry() : scope.GetFromCountry();
}
