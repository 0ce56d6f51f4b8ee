/*
 * Stores a statement's name for derived classes to compare in their Evaluate.
 */
#include "triggers/StringTrigger.h"

void CStringTrigger::ReadValue(const CToken& value)
{
	m_Name = ReadNameValue(value);
}

std::string CStringTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return "No ToolTip defined for String Trigger\n";
}
