// "maneuver": holds when the leader of the scope's combat has at least the value of maneuver skill.
#pragma once

#include "triggers/LeaderSkillTrigger.h"

class CManeuverTrigger : public CLeaderSkillTrigger
{
public:
	CManeuverTrigger();
};
