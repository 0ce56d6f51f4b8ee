/*
 * Binds the shared country figure comparison to the blockaded port share.
 */
#include "triggers/BlockadeTrigger.h"

#include "country/Country.h"

CBlockadeTrigger::CBlockadeTrigger() : CCountryFigureTrigger(&CCountry::GetBlockadedPortShare, "BLOCKADE_PENALTY_MORE_THAN", "BLOCKADE_PENALTY_LESS_THAN")
{
}
