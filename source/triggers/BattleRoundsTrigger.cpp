/*
 * Compares the round of the scope's combat with a number read from the script, and shows the same
 * number in the tooltip.
 */
#include "triggers/BattleRoundsTrigger.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"

bool CBattleRoundsTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	return context.HasCombat() && context.GetRound() >= m_Value;
}

void CBattleRoundsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CBattleRoundsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return Localise1(negated ? "COMBAT_ROUNDS_LESSTHAN" : "COMBAT_ROUNDS_ATLEAST", "ROUNDS", std::to_string(m_Value)) + "\n";
}
