/*
 * Gives the shared morale trigger the country's naval morale getter and text keys.
 */
#include "triggers/NavalMoraleTrigger.h"

#include "country/Country.h"

CNavalMoraleTrigger::CNavalMoraleTrigger() : CMoraleTrigger(&CCountry::GetNavalMorale, "NAVAL_MORALE_THAN", "NAVAL_MORALE_LESS_THAN")
{
}
