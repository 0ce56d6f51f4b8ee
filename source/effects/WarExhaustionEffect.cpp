/*
 * Adds the value to the war exhaustion of the scope's country, if there is one, and shows the same
 * value.
 */
#include "effects/WarExhaustionEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

void CWarExhaustionEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		country->AddWarExhaustion(m_Value);
}

std::string CWarExhaustionEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetFixedValueText(scope, "WAREXHAUSTION_EFFECT", m_Value);
}
