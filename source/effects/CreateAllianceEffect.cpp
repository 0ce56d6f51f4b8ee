/*
 * Words one line for the country of the value and stays silent when the alliance already stands.
 */
#include "effects/CreateAllianceEffect.h"

#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

void CCreateAllianceEffect::ReadValue(const CToken& value)
{
	m_Tag = ReadCountryValue(value);
}

std::string CCreateAllianceEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = GetCountryValue(scope, m_Tag);
	const CCountry* country = scope.FindCountry();
	const CCoalition* coalition = country != nullptr ? country->GetCoalition() : nullptr;
	// A scope without a country, or a country in no coalition, still gets the line; only a shared
	// coalition suppresses it.
	if (coalition != nullptr && coalition->IsMember(other))
		return std::string();
	return Line(Localise1("ALLIANCE_EFFECT", "WHO", "\xA7Y" + other.GetName() + "\xA7W"));
}
