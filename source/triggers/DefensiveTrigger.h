// "defensive": holds when the leader of the scope's combat has at least the value of defensive skill.
#pragma once

#include "triggers/LeaderSkillTrigger.h"

class CDefensiveTrigger : public CLeaderSkillTrigger
{
public:
	CDefensiveTrigger();
};
