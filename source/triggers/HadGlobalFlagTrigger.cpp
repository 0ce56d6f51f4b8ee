/*
 * Applies the shared flag age check to the flags of the whole game, whatever the scope.
 */
#include "triggers/HadGlobalFlagTrigger.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"

bool CHadGlobalFlagTrigger::Evaluate(CScriptScope&) const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Before a game state exists no flag counts as set.
	return state != nullptr && HasHadFlag(state->GetGlobalFlags());
}

std::string CHadGlobalFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetAgeLine("HAD_GLOBAL_FLAG_AT_LEAST", "HAD_GLOBAL_FLAG_LESS_THAN", negated);
}
