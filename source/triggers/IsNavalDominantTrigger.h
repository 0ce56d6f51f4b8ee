// "is_naval_dominant": holds when the scope's country holds naval dominance, or does not for the value "no".
#pragma once

#include "triggers/IsDominantTrigger.h"

class CIsNavalDominantTrigger : public CIsDominantTrigger
{
public:
	CIsNavalDominantTrigger();
};
