// "MIL": holds when the ruler of the scope's country has at least the value of military skill.
#pragma once

#include "triggers/MonarchSkillTrigger.h"

class CMonarchMILTrigger : public CMonarchSkillTrigger
{
public:
	CMonarchMILTrigger();
};
