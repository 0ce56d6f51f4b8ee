/*
 * Looks up the name held by the string base in the game-wide flags, and words the same question
 * for tooltips.
 */
#include "triggers/HasGlobalFlagTrigger.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Flags.h"
#include "rules/Localise.h"

bool CHasGlobalFlagTrigger::Evaluate(CScriptScope&) const
{
	// Without a game state no flag counts as set.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->GetGlobalFlags().HasFlag(GetName());
}

std::string CHasGlobalFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_GLOBAL_FLAG", "HAVE_NOT_GLOBAL_FLAG", negated) + "'" + Highlight(GetName()) + "'\n";
}
