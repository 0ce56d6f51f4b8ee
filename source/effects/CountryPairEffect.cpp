/*
 * Keeps the tag read and settles the pair only when asked; with "this" or "from" the scope's
 * country moves to second place and m_Tag goes unused.
 */
#include "effects/CountryPairEffect.h"

#include "effects/ScriptScope.h"

void CCountryPairEffect::ReadValue(const CToken& value)
{
	m_Tag = ReadCountryValue(value);
}

std::pair<CCountryTag, CCountryTag> CCountryPairEffect::GetCountryPair(const CScriptScope& scope) const
{
	if (IsThis())
		return {scope.GetThisCountry(), scope.GetCountry()};
	if (IsFrom())
		return {scope.GetFromCountry(), scope.GetCountry()};
	return {scope.GetCountry(), m_Tag};
}
