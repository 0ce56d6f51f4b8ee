/*
 * Hands the target country to the scope's country for annexation when executed, and names it in
 * the tooltip.
 */
#include "effects/InheritEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

void CInheritEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	CCountry* country = scope.FindCountry();
	// The index comparison keeps a country from annexing itself. GetText has none of these guards,
	// so its line shows even where Execute returns early.
	if (country == nullptr || other.GetCountry() == nullptr || other.IsRebel() ||
		other.GetIndex() == country->GetTag().GetIndex())
		return;
	country->Annex(other);
}

std::string CInheritEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(Localise1("INHERIT", "WHO", GetTargetCountry(scope).GetName()));
}
