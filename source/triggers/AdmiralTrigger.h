// "admiral": holds when at least the value of admirals serve the scope's country.
#pragma once

#include "triggers/LeaderCountTrigger.h"

class CAdmiralTrigger : public CLeaderCountTrigger
{
public:
	CAdmiralTrigger();
};
