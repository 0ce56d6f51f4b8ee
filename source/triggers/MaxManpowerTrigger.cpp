/*
 * Passes the getter for maximum manpower to the shared country figure trigger.
 */
#include "triggers/MaxManpowerTrigger.h"

#include "country/Country.h"

CMaxManpowerTrigger::CMaxManpowerTrigger() : CCountryFigureTrigger(&CCountry::GetMaxManpower, "HAVE_MORE_MANPOWER_THEN_MAXIMUM", "HAVE_LESS_MANPOWER_THEN_MAXIMUM")
{
}
