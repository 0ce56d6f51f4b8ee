#include "effects/SetGlobalFlagEffect.h"

#include "gamestate/GameState.h"
#include "rules/Flags.h"

void CSetGlobalFlagEffect::Execute(CScriptScope& scope, int)
{
	SetIn(CGameState::GetInstance()->GetGlobalFlags());
}
