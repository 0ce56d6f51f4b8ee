/*
 * Binds the shared leader count check to generals and its two tooltip keys.
 */
#include "triggers/GeneralTrigger.h"

#include "military/Leader.h"

CGeneralTrigger::CGeneralTrigger() : CLeaderCountTrigger(CLeader::TYPE_GENERAL, "HAVE_MORE_GENERALS_THAN", "HAVE_LESS_GENERALS_THAN")
{
}
