#include "triggers/OverlordOfTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "triggers/VassalOfTrigger.h"

bool COverlordOfTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* other = GetCountryOf(GetOther(scope, OTHER_ROOT));
	return other != nullptr && scope.FindCountry() != nullptr && other->GetOverlordTag() == scope.GetCountry();
}

std::string COverlordOfTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("IS_OVERLORD_OF", "IS_NOT_OVERLORD_OF", negated, GetOther(scope, OTHER_ROOT).GetName());
}

void COverlordOfTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (!negated && scope.GetCountry() == ai.GetCountry() && !Evaluate(scope))
		CVassalOfTrigger::WantVassal(ai, GetOther(scope, OTHER_ROOT), weight);
}
