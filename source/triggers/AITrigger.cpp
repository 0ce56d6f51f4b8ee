/*
 * Compares who controls the scope's country with the yes/no value read from the script.
 */
#include "triggers/AITrigger.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"

bool CAITrigger::Evaluate(CScriptScope& scope) const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Without a game state or a country the test fails for "yes" and "no" alike.
	if (state == nullptr || scope.FindCountry() == nullptr)
		return false;
	return state->IsAIControlled(scope.GetCountry().GetIndex()) == m_Value;
}

void CAITrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CAITrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("IS_AI", "IS_NOT_AI", m_Value, negated);
}
