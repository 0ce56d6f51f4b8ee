// "land_dominance": holds when the country named, THIS or the scope's FROM country holds land dominance.
#pragma once

#include "triggers/DominanceTrigger.h"

class CLandDominanceTrigger : public CDominanceTrigger
{
public:
	CLandDominanceTrigger();
};
