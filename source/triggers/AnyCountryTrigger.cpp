/*
 * Changes only the header text; the candidates come from the base class.
 */
#include "triggers/AnyCountryTrigger.h"

#include "rules/Localise.h"

std::string CAnyCountryTrigger::GetLabel(CScriptScope&) const
{
	return Localise("COUNTRY_STARTS");
}
