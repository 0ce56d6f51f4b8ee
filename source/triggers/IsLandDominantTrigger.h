// "is_land_dominant": holds when the scope's country holds land dominance, or does not for the value "no".
#pragma once

#include "triggers/IsDominantTrigger.h"

class CIsLandDominantTrigger : public CIsDominantTrigger
{
public:
	CIsLandDominantTrigger();
};
