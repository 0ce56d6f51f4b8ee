/*
 * Tests either kind of dominance: the derived class hands over the game state's getter and two
 * text keys, and Evaluate calls that getter through the member pointer.
 */
#include "triggers/IsDominantTrigger.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"

bool CIsDominantTrigger::Evaluate(CScriptScope& scope) const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Without a game state the empty tag is compared.
	const CCountryTag dominant = state ? (state->*m_Dominant)() : CCountryTag();
	return (scope.GetCountry() == dominant) == m_Value;
}

void CIsDominantTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsDominantTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine(m_PositiveKey, m_NegativeKey, m_Value, negated);
}
