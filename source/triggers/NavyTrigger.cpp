/*
 * Supplies naval strength and the navy wish to the shared force size trigger.
 */
#include "triggers/NavyTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"

int CNavyTrigger::GetSize(const CCountry& country) const
{
	return country.GetUnits().GetNavalStrength();
}

void CNavyTrigger::AddWish(CCountryAI& ai, int size) const
{
	ai.AddNavyWish(size);
}
