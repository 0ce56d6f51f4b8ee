#include "effects/ClrGlobalFlagEffect.h"

#include "gamestate/GameState.h"
#include "rules/Flags.h"

void CClrGlobalFlagEffect::Execute(CScriptScope& scope, int)
{
	ClearIn(CGameState::GetInstance()->GetGlobalFlags());
}
