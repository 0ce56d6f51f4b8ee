// "general": holds when at least the value of generals serve the scope's country.
#pragma once

#include "triggers/LeaderCountTrigger.h"

class CGeneralTrigger : public CLeaderCountTrigger
{
public:
	CGeneralTrigger();
};
