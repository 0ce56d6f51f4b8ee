/*
 * Compares the monarch's name with the name held by the string base.
 */
#include "triggers/HasRulerTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CHasRulerTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A scope whose country is not found fails.
	return country != nullptr && country->GetMonarch().GetName() == GetName();
}

std::string CHasRulerTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("THE_RULER_IS", "THE_RULER_IS_NOT", negated, GetName());
}
