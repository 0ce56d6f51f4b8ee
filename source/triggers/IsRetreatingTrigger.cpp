/*
 * Compares the retreat state of the scope's combat with the yes/no value read.
 */
#include "triggers/IsRetreatingTrigger.h"

#include "effects/ScriptScope.h"

bool CIsRetreatingTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	// Outside a combat this stops before the comparison, so "no" fails too.
	return context.HasCombat() && context.IsRetreating() == m_Value;
}

void CIsRetreatingTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsRetreatingTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("RETREATING_IS", "RETREATING_IS_NOT", m_Value, negated);
}
