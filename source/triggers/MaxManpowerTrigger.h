// "max_manpower": holds when the scope's country's maximum manpower is at least the value.
#pragma once

#include "triggers/CountryFigureTrigger.h"

class CMaxManpowerTrigger : public CCountryFigureTrigger
{
public:
	CMaxManpowerTrigger();
};
