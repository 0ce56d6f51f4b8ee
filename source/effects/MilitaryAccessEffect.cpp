/*
 * Opens military access on the scope country's relation towards the target.
 */
#include "effects/MilitaryAccessEffect.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

void CMilitaryAccessEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	// The target's validity is tested before its index is used for the lookup; a missing country,
	// target or relation ends in null and changes nothing.
	CRelation* relation = country != nullptr && GetTarget().IsValid() ? country->GetRelation(GetTarget().GetIndex()) : nullptr;
	if (relation != nullptr)
		relation->SetMilitaryAccess(true);
}

std::string CMilitaryAccessEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	// THEM is the scope's country, not the target.
	return Line(Localise1("MILITARY_ACCESS", "THEM", scope.GetCountry().GetName()));
}
