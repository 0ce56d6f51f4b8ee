#include "triggers/RangeTrigger.h"

#include "effects/ScriptScope.h"

bool CRangeTrigger::Evaluate(CScriptScope& scope) const
{
	const bool inRange = false;
	return scope.FindCountry() != nullptr && inRange == m_Value;
}

void CRangeTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CRangeTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("IS_NOT_IN_RANGE", "IS_IN_RANGE", m_Value, negated);
}
