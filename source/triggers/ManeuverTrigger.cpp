/*
 * Gives the shared leader skill trigger the maneuver getter and text keys.
 */
#include "triggers/ManeuverTrigger.h"

#include "military/Leader.h"

CManeuverTrigger::CManeuverTrigger() : CLeaderSkillTrigger(&CLeader::GetManeuver, "STRATEGIC_AT_LEAST", "STRATEGIC_LESS_THAN")
{
}
