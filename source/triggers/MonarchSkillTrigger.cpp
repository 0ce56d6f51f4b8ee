/*
 * Reads one ruler skill through the member pointer given at construction and compares it with the
 * integer from script.
 */
#include "triggers/MonarchSkillTrigger.h"

#include "country/Country.h"
#include "country/Monarch.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

bool CMonarchSkillTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// An equal skill is enough: a value of 5 holds for 5 and fails for 4.
	return country != nullptr && (country->GetMonarch().*m_Skill)() >= m_Value;
}

void CMonarchSkillTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CMonarchSkillTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense(m_Key, m_NegatedKey, negated) + " " + Highlight(std::to_string(m_Value)) + "\n";
}
