// "army": holds when the scope's country has at least the value of regiments in its armies, whatever their
// strength, or as many as THIS or its FROM country.
#pragma once

#include "triggers/ForceSizeTrigger.h"

class CArmyTrigger : public CForceSizeTrigger
{
public:
	CArmyTrigger() : CForceSizeTrigger("HAVE_MORE_MEN_THAN", "HAVE_LESS_MEN_THAN") {}

protected:
	int GetSize(const CCountry& country) const override;
	void AddWish(CCountryAI& ai, int size) const override;
};
