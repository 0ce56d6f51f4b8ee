// "max_manpower_greater_than": holds when the scope's country's present manpower, not its maximum, is at
// least the value, also in a province scope.
#pragma once

#include "triggers/CountryFigureTrigger.h"

class CMaxManpowerGreaterThanTrigger : public CCountryFigureTrigger
{
public:
	CMaxManpowerGreaterThanTrigger();
};
