/*
 * Compares whether the combat's flank has a real leader with the yes/no value read from the
 * script.
 */
#include "triggers/HasLeaderTrigger.h"

#include "effects/ScriptScope.h"
#include "military/Leader.h"

bool CHasLeaderTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	// A null leader fails "no" as well as "yes".
	return context.HasCombat() && context.GetLeader() != nullptr && context.GetLeader()->IsReal() == m_Value;
}

void CHasLeaderTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CHasLeaderTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("HAS_LEADER", "HAS_NO_LEADER", m_Value, negated);
}
