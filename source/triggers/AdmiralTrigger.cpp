/*
 * Hands the admiral type and its two texts to the base class.
 */
#include "triggers/AdmiralTrigger.h"

#include "military/Leader.h"

CAdmiralTrigger::CAdmiralTrigger() : CLeaderCountTrigger(CLeader::TYPE_ADMIRAL, "HAVE_MORE_ADMIRALS_THAN", "HAVE_LESS_ADMIRALS_THAN")
{
}
