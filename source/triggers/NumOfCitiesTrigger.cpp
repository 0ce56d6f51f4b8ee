/*
 * Compares a country's number of cities with a fixed number or with the count of another country,
 * depending on whether the script gave a number, THIS or FROM.
 */
#include "triggers/NumOfCitiesTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CNumOfCitiesTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	if (!IsThis() && !IsFrom())
		return country->GetNumCities() >= m_Value;
	const CCountry* other = GetCountryOf(GetOther(scope));
	// Equal counts hold, and another country that is not found fails.
	return other != nullptr && country->GetNumCities() >= other->GetNumCities();
}

void CNumOfCitiesTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumOfCitiesTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const std::string shown = IsThis() || IsFrom() ? GetOther(scope).GetName() : std::to_string(m_Value);
	return GetKeyedLine("HAVE_MORE_CITIES_THAN", "HAVE_LESS_CITIES_THAN", negated, shown);
}

CCountryTag CNumOfCitiesTrigger::GetOther(const CScriptScope& scope) const
{
	// Anything but THIS gives FROM, so callers check first that the value is not a plain number.
	return IsThis() ? scope.GetThisCountry() : scope.GetFromCountry();
}
