/*
 * Hands the shared dominance trigger the game state's naval-dominant getter and both text keys.
 */
#include "triggers/NavalDominanceTrigger.h"

#include "gamestate/GameState.h"

CNavalDominanceTrigger::CNavalDominanceTrigger() : CDominanceTrigger(&CGameState::GetNavalDominantTag, "TRIG_NAVAL_DOMINANT", "TRIG_NOT_NAVAL_DOMINANT")
{
}
