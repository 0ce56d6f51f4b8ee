/*
 * Compares the idea count of the scope's country with a number from the script.
 */
#include "triggers/TotalIdeasTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CTotalIdeasTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// The bound is inclusive: with a value of 5, five ideas hold and four fail.
	return country != nullptr && country->GetIdeaCount() >= m_Value;
}

void CTotalIdeasTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CTotalIdeasTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_IDEAS_THAN", "HAVE_LESS_IDEAS_THAN", negated, std::to_string(m_Value));
}
