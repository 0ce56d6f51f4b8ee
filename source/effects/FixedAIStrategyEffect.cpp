/*
 * Hands the yes or no read earlier to the scope country's AI; without a country nothing happens.
 */
#include "effects/FixedAIStrategyEffect.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

void CFixedAIStrategyEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (country != nullptr)
		country->GetCountryAI().SetStatic(m_Value);
}
