/*
 * Hands the strategy to the scope's country, or does nothing without one.
 */
#include "effects/AddAIStrategyEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

void CAddAIStrategyEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (country != nullptr)
		country->AddAIStrategy(m_Strategy);
}
