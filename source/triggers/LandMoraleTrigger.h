// "land_morale": holds when the scope's country's land morale is at least the value.
#pragma once

#include "triggers/MoraleTrigger.h"

class CLandMoraleTrigger : public CMoraleTrigger
{
public:
	CLandMoraleTrigger();
};
