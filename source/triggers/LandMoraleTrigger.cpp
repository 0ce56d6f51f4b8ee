/*
 * Gives the shared morale trigger the country's land morale getter and text keys.
 */
#include "triggers/LandMoraleTrigger.h"

#include "country/Country.h"

CLandMoraleTrigger::CLandMoraleTrigger() : CMoraleTrigger(&CCountry::GetLandMorale, "LAND_MORALE_THAN", "LAND_MORALE_LESS_THAN")
{
}
