/*
 * Tests for a temporary claim, either on the scope's province or through the scope country's
 * relation to the named one.
 */
#include "triggers/TempClaimTrigger.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

bool CTempClaimTrigger::Evaluate(CScriptScope& scope) const
{
	if (scope.GetProvinceId() > 0)
	{
		// The named country is the claimant here; in the country case below it is the scope's
		// country that has the claim.
		const CCountry* other = GetCountryOf(GetOther(scope, OTHER_ROOT));
		return other != nullptr && other->HasTempClaim(scope.GetProvinceId());
	}
	const CRelation* relation = GetRelationTowardsOther(scope);
	return relation != nullptr && relation->HasTempClaim();
}

std::string CTempClaimTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	if (scope.GetProvinceId() < 1)
		return std::string();
	return Highlight(GetOther(scope, OTHER_ROOT).GetName()) + LocaliseSense("HAS_TEMP_CLAIM_ON", "HAS_NOT_TEMP_CLAIM_ON", negated) +
		Highlight(GetProvinceName(scope.GetProvinceId())) + "\n";
}
