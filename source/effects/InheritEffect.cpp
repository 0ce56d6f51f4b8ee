#include "effects/InheritEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

void CInheritEffect::Execute(CScriptScope& scope, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	CCountry* country = scope.FindCountry();
	if (country == nullptr || !other.IsValid() || other.IsRebel() ||
		other.GetIndex() == country->GetTag().GetIndex())
		return;
	country->Annex(other);
}

std::string CInheritEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountryTag other = GetTargetCountry(scope);
	if (!other.IsValid() || other.IsRebel() || other.GetIndex() == scope.GetCountry().GetIndex())
		return std::string();
	return Line(Localise1("INHERIT", "WHO", other.GetName()));
}
