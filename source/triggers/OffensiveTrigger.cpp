#include "triggers/OffensiveTrigger.h"

#include "military/Leader.h"

COffensiveTrigger::COffensiveTrigger() : CLeaderSkillTrigger(&CLeader::GetOffensive, "OFFENSIVE_AT_LEAST", "OFFENSIVE_LESS_THAN")
{
}
