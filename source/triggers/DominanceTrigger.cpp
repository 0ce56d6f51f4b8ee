/*
 * Asks the game state, through the getter the derived class passed in, who is dominant, and
 * compares that with the country the script means.
 */
#include "triggers/DominanceTrigger.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"

bool CDominanceTrigger::Evaluate(CScriptScope& scope) const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Before a game state exists the default tag stands for the dominant country.
	const CCountryTag dominant = state ? (state->*m_Dominant)() : CCountryTag();
	return GetOther(scope, OTHER_SCOPE) == dominant;
}

std::string CDominanceTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Localise1(negated ? m_NegatedKey : m_Key, "WHO", GetOther(scope, OTHER_SCOPE).GetName());
}
