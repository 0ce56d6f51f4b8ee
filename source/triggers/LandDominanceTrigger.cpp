/*
 * Hands the shared dominance trigger the game state's land-dominant getter and both text keys.
 */
#include "triggers/LandDominanceTrigger.h"

#include "gamestate/GameState.h"

CLandDominanceTrigger::CLandDominanceTrigger() : CDominanceTrigger(&CGameState::GetLandDominantTag, "TRIG_LAND_DOMINANT", "TRIG_NOT_LAND_DOMINANT")
{
}
