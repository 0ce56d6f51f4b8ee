// "navy": holds when the scope's country's navies are at least the value strong in whole ships, or as strong as
// THIS's or its FROM country's.
#pragma once

#include "triggers/ForceSizeTrigger.h"

class CNavyTrigger : public CForceSizeTrigger
{
public:
	CNavyTrigger() : CForceSizeTrigger("HAVE_MORE_SHIP_THAN", "HAVE_LESS_SHIP_THAN") {}

protected:
	int GetSize(const CCountry& country) const override;
	void AddWish(CCountryAI& ai, int size) const override;
};
