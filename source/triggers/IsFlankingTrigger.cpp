/*
 * Compares the flanking state of the scope's combat with the yes/no value read.
 */
#include "triggers/IsFlankingTrigger.h"

#include "effects/ScriptScope.h"

bool CIsFlankingTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	// The combat is checked first, so "no" cannot hold merely for want of one.
	return context.HasCombat() && context.IsFlanking() == m_Value;
}

void CIsFlankingTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsFlankingTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("FLANKING_IS", "FLANKING_IS_NOT", m_Value, negated);
}
