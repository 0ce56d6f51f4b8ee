/*
 * Resolves the other country of a claim condition in the same way for the relation and for the
 * tooltip, so that both speak of the same country.
 */
#include "triggers/ClaimTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

const CRelation* CClaimTrigger::GetRelationTowardsOther(const CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country ? country->GetRelation(GetOther(scope, OTHER_ROOT).GetIndex()) : nullptr;
}

std::string CClaimTrigger::GetClaimLine(const CScriptScope& scope, const char* key, const char* negatedKey, bool negated) const
{
	return GetKeyedLine(key, negatedKey, negated, GetOther(scope, OTHER_ROOT).GetName());
}
