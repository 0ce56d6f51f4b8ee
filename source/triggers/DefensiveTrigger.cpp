/*
 * Binds the shared leader skill check to defensive skill and its two tooltip keys.
 */
#include "triggers/DefensiveTrigger.h"

#include "military/Leader.h"

CDefensiveTrigger::CDefensiveTrigger() : CLeaderSkillTrigger(&CLeader::GetDefensive, "DEFENSIVE_AT_LEAST", "DEFENSIVE_LESS_THAN")
{
}
