// "naval_dominance": holds when the country named, THIS or the scope's FROM country holds naval dominance.
#pragma once

#include "triggers/DominanceTrigger.h"

class CNavalDominanceTrigger : public CDominanceTrigger
{
public:
	CNavalDominanceTrigger();
};
