/*
 * Reads one date and tests it for equality with the running game's start date; the scope plays no
 * part.
 */
#include "triggers/StartDateTrigger.h"

#include "gamestate/GameState.h"
#include "rules/Localise.h"
#include "script/Token.h"

bool CStartDateTrigger::Evaluate(CScriptScope&) const
{
	// Without a game there is no start date, so the condition simply fails.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->GetStartDate() == m_Date;
}

void CStartDateTrigger::ReadValue(const CToken& value)
{
	m_Date.SetFromString(value.text);
}

std::string CStartDateTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return Localise1(negated ? "STARTDATE_NOT_GREATER_THAN" : "STARTDATE_GREATER_THAN", "DATE", m_Date.ToString()) + "\n";
}
