/*
 * Reads the core claim from the relation towards the other country; a missing relation counts as
 * no claim.
 */
#include "triggers/CoreClaimTrigger.h"

#include "diplomacy/Relation.h"

bool CCoreClaimTrigger::Evaluate(CScriptScope& scope) const
{
	const CRelation* relation = GetRelationTowardsOther(scope);
	return relation != nullptr && relation->HasCoreOn();
}

std::string CCoreClaimTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetClaimLine(scope, "HAVE_CORE_CLAIM_AGAINST", "HAVE_NOT_CORE_CLAIM_AGAINST", negated);
}
