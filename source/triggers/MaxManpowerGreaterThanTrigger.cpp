/*
 * Passes the getter for present manpower to the shared country figure trigger.
 */
#include "triggers/MaxManpowerGreaterThanTrigger.h"

#include "country/Country.h"

CMaxManpowerGreaterThanTrigger::CMaxManpowerGreaterThanTrigger() : CCountryFigureTrigger(&CCountry::GetManpower, "HAVE_MAX_MANPOWER_GREATER_THAN", "HAVE_MAX_MANPOWER_LESS_THAN")
{
}
