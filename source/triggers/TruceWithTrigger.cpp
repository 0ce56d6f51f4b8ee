/*
 * Looks up the relation between the scope's country and the one GetOther resolves, and asks it for
 * a truce. A missing country or relation counts as no truce, so a negated condition can hold
 * there.
 */
#include "triggers/TruceWithTrigger.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "effects/ScriptScope.h"

bool CTruceWithTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const CRelation* relation = country ? country->GetRelation(GetOther(scope, OTHER_ROOT).GetIndex()) : nullptr;
	return relation != nullptr && relation->HasTruce();
}

std::string CTruceWithTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("HAS_TRUCE_WITH", "HAS_NO_TRUCE_WITH", negated, GetOther(scope, OTHER_ROOT).GetName());
}
