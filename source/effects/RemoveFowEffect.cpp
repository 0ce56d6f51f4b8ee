/*
 * Finds the country to be revealed and lifts its fog for THIS's country, which is the one that
 * gains sight, not the scope's.
 */
#include "effects/RemoveFowEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

CCountry* CRemoveFowEffect::GetTarget(const CScriptScope& scope)
{
	// Province 0 marks a country scope; otherwise the province's owner is the target.
	if (scope.GetProvinceId() == 0)
		return scope.FindCountry();
	const CProvince* province = scope.FindProvince();
	return province ? province->GetOwner().GetCountry() : nullptr;
}

void CRemoveFowEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* target = GetTarget(scope))
		target->LiftFogOfWar(scope.GetThisCountry(), m_Value);
}

std::string CRemoveFowEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* target = GetTarget(scope);
	// Without a target the line is still built, with an empty name.
	const std::string name = target ? target->GetName() : std::string();
	return Line(Localise2("REMOVE_FOW", "COUNTRY", "\xA7Y" + name + "\xA7W", "MONTHS",
		"\xA7Y" + std::to_string(m_Value) + "\xA7W"));
}
