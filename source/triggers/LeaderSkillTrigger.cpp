/*
 * Tests one skill of the leader in the scope's combat, picked by the member pointer given at
 * construction, against the integer from script.
 */
#include "triggers/LeaderSkillTrigger.h"

#include "effects/ScriptScope.h"
#include "military/Leader.h"
#include "rules/Localise.h"

bool CLeaderSkillTrigger::Evaluate(CScriptScope& scope) const
{
	const CCombatContext& context = scope.GetCombatContext();
	const CLeader* leader = context.GetLeader();
	// The order matters: the skill getter is called through the leader only after both the combat
	// and the leader are known to exist.
	return context.HasCombat() && leader != nullptr && (leader->*m_Skill)() >= m_Value;
}

void CLeaderSkillTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CLeaderSkillTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return Localise1(negated ? m_NegatedKey : m_Key, "DAYS", std::to_string(m_Value)) + "\n";
}
