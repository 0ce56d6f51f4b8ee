// "ADM": holds when the ruler of the scope's country has at least the value of administrative skill.
#pragma once

#include "triggers/MonarchSkillTrigger.h"

class CMonarchADMTrigger : public CMonarchSkillTrigger
{
public:
	CMonarchADMTrigger();
};
