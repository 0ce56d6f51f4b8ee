/*
 * Gives the modifier read by the base class to the scope's province, passing on its script name
 * and duration. Running and describing test the same conditions, so a text appears just when the
 * modifier would be added.
 */
#include "effects/AddProvinceModifierEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/NamedModifier.h"

void CAddProvinceModifierEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (GetModifier() != nullptr && province != nullptr && !province->HasModifier(*GetModifier()))
		province->AddProvinceModifier(GetModifier()->GetScriptName(), GetDuration());
}

std::string CAddProvinceModifierEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (GetModifier() == nullptr || province == nullptr || province->HasModifier(*GetModifier()))
		return std::string();
	return GetAddedText(GetProvinceName(province->GetId()));
}
