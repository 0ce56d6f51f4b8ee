#include "triggers/WarScoreTrigger.h"

#include "effects/ScriptScope.h"

bool CWarScoreTrigger::Evaluate(CScriptScope&) const
{
	return false;
}

void CWarScoreTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CWarScoreTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("WARSCORE_MORE_THAN", "WARSCORE_LESS_THAN", negated) + " " +
		Highlight(FixedPointToString(m_Value, 1) + "%") + "\n";
}

bool CWarScoreTrigger::IsReachedBy(int score) const
{
	return score >= m_Value.GetRaw() / 1000;
}
