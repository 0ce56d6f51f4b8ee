/*
 * Ignores the scope and hands the game state's own flags to ClearIn.
 */
#include "effects/ClrGlobalFlagEffect.h"

#include "gamestate/GameState.h"
#include "rules/Flags.h"

void CClrGlobalFlagEffect::Execute(CScriptScope&, int)
{
	ClearIn(CGameState::GetInstance()->GetGlobalFlags());
}
