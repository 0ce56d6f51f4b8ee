/*
 * Returns the stored yes/no value as the result; until ReadValue runs it is false, so the
 * condition fails.
 */
#include "triggers/AlwaysTrigger.h"

bool CAlwaysTrigger::Evaluate(CScriptScope&) const
{
	return m_Value;
}

void CAlwaysTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CAlwaysTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("ALWAYS_TRUE", "ALWAYS_FALSE", m_Value, negated);
}
