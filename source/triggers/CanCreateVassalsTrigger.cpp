/*
 * Holds when the country's list of releasable countries has an entry; the test and the tooltip
 * both work without the script's value.
 */
#include "triggers/CanCreateVassalsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CCanCreateVassalsTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && !country->GetReleasableCountries().empty();
}

std::string CCanCreateVassalsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("CAN_CREATE_VASSAL", "CANT_CREATE_VASSAL", negated) + "\n";
}
