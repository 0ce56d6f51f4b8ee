/*
 * Compares a fixed-point value with manpower taken from the province if the scope has one,
 * otherwise from the country.
 */
#include "triggers/ManpowerTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CManpowerTrigger::Evaluate(CScriptScope& scope) const
{
	if (scope.GetProvinceId() != 0)
	{
		const CProvince* province = scope.FindProvince();
		// A province that is set but not found gives false; it does not fall back to the country's
		// pool, which is usually a far different figure.
		return province != nullptr && province->GetManpower() >= m_Value;
	}
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetManpower() >= m_Value;
}

void CManpowerTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CManpowerTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_MANPOWER_THAN", "HAVE_LESS_MANPOWER_THAN", negated, FixedPointToDisplayString(m_Value, 1));
}
