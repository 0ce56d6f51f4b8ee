// "blockade": holds when at least the fraction of the scope's country's ports are blockaded or held by others.
#pragma once

#include "triggers/CountryFigureTrigger.h"

class CBlockadeTrigger : public CCountryFigureTrigger
{
public:
	CBlockadeTrigger();
};
