/*
 * Puts a named modifier on the scope's country for a set duration, or describes that, in both
 * cases only if the country lacks it.
 */
#include "effects/AddCountryModifierEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/NamedModifier.h"

// A modifier already in place is left alone, so running the effect again does not renew its
// duration.
void CAddCountryModifierEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (GetModifier() != nullptr && country != nullptr && !country->HasCountryModifier(GetModifier()))
		country->AddCountryModifier(GetModifier()->GetScriptName(), GetDuration());
}

std::string CAddCountryModifierEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	if (GetModifier() == nullptr || country == nullptr || country->HasCountryModifier(GetModifier()))
		return std::string();
	return GetAddedText(country->GetName());
}
