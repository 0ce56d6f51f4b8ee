/*
 * Gives the shared dominance test its naval getter and its texts.
 */
#include "triggers/IsNavalDominantTrigger.h"

#include "gamestate/GameState.h"

CIsNavalDominantTrigger::CIsNavalDominantTrigger() : CIsDominantTrigger(&CGameState::GetNavalDominantTag, "IS_NAVAL_DOMINANT", "IS_NOT_NAVAL_DOMINANT")
{
}
