/*
 * Reads the culture group claim from the relation that the base class finds; without a relation
 * the condition fails.
 */
#include "triggers/CultureGroupClaimTrigger.h"

#include "diplomacy/Relation.h"

bool CCultureGroupClaimTrigger::Evaluate(CScriptScope& scope) const
{
	const CRelation* relation = GetRelationTowardsOther(scope);
	return relation != nullptr && relation->HasCultureGroupClaim();
}

std::string CCultureGroupClaimTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetClaimLine(scope, "HAVE_CG_CLAIM_AGAINST", "HAVE_NOT_CG_CLAIM_AGAINST", negated);
}
