#include "triggers/IsMonarchLeaderTrigger.h"

#include "effects/ScriptScope.h"

bool CIsMonarchLeaderTrigger::Evaluate(CScriptScope& scope) const
{
	const bool leads = false;
	return scope.FindCountry() != nullptr && leads == m_Value;
}

void CIsMonarchLeaderTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsMonarchLeaderTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("HAVE_MONARCH_AS_LEADER", "HAVNT_MONARCH_AS_LEADER", m_Value, negated);
}
