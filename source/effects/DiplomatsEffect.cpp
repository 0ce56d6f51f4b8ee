/*
 * Passes the whole number read from the script to the scope's country as a fixed-point amount, or
 * does nothing without a country.
 */
#include "effects/DiplomatsEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

void CDiplomatsEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		country->AddEnvoys(0, CFixedPoint(m_Value));
}

std::string CDiplomatsEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetIntValueText(scope, "DIPLOMATS", m_Value);
}
