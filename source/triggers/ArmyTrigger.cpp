/*
 * Supplies the regiment count and the army wish that the base class asks for.
 */
#include "triggers/ArmyTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"

int CArmyTrigger::GetSize(const CCountry& country) const
{
	return country.GetUnits().GetNumRegiments(country.GetTag());
}

void CArmyTrigger::AddWish(CCountryAI& ai, int size) const
{
	ai.AddArmyWish(size);
}
