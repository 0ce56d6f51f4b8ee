/*
 * Gives the shared dominance test its land getter and texts.
 */
#include "triggers/IsLandDominantTrigger.h"

#include "gamestate/GameState.h"

CIsLandDominantTrigger::CIsLandDominantTrigger() : CIsDominantTrigger(&CGameState::GetLandDominantTag, "IS_LAND_DOMINANT", "IS_NOT_LAND_DOMINANT")
{
}
