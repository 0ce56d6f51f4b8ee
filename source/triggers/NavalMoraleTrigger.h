// "naval_morale": holds when the scope's country's naval morale is at least the value.
#pragma once

#include "triggers/MoraleTrigger.h"

class CNavalMoraleTrigger : public CMoraleTrigger
{
public:
	CNavalMoraleTrigger();
};
