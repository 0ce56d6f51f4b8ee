/*
 * Reads the border friction claim from the relation that the base class finds; without a relation
 * the condition fails.
 */
#include "triggers/BorderFrictionClaimTrigger.h"

#include "diplomacy/Relation.h"

bool CBorderFrictionClaimTrigger::Evaluate(CScriptScope& scope) const
{
	const CRelation* relation = GetRelationTowardsOther(scope);
	return relation != nullptr && relation->HasBorderFrictionClaim();
}

std::string CBorderFrictionClaimTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetClaimLine(scope, "HAVE_BORDER_CLAIM_AGAINST", "HAVE_NOT_BORDER_CLAIM_AGAINST", negated);
}
