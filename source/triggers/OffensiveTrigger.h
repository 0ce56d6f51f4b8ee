// "offensive": holds when the leader of the scope's combat has at least the value of offensive skill.
#pragma once

#include "triggers/LeaderSkillTrigger.h"

class COffensiveTrigger : public CLeaderSkillTrigger
{
public:
	COffensiveTrigger();
};
