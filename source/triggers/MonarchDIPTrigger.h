// "DIP": holds when the ruler of the scope's country has at least the value of diplomatic skill.
#pragma once

#include "triggers/MonarchSkillTrigger.h"

class CMonarchDIPTrigger : public CMonarchSkillTrigger
{
public:
	CMonarchDIPTrigger();
};
