/*
 * Sets the effect's flag among the game state's global flags, whatever the scope.
 */
#include "effects/SetGlobalFlagEffect.h"

#include "gamestate/GameState.h"
#include "rules/Flags.h"

void CSetGlobalFlagEffect::Execute(CScriptScope&, int)
{
	SetIn(CGameState::GetInstance()->GetGlobalFlags());
}
