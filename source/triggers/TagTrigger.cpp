/*
 * Resolves the stored value to a country anew at each use, for the test and the tooltip alike.
 */
#include "triggers/TagTrigger.h"

#include "effects/ScriptScope.h"

bool CTagTrigger::Evaluate(CScriptScope& scope) const
{
	return scope.GetCountry().GetIndex() == GetOther(scope).GetIndex();
}

void CTagTrigger::ReadValue(const CToken& value)
{
	// For "this" or "from" only the base's flag counts; ResolveOtherCountry then leaves m_Tag
	// unread.
	m_Tag = ReadCountryValue(value);
}

std::string CTagTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("IS", "IS_NOT", negated, GetOther(scope).GetName());
}

CCountryTag CTagTrigger::GetOther(const CScriptScope& scope) const
{
	return ResolveOtherCountry(scope, OTHER_PLAIN, m_Tag);
}

CCountryTag CTagTrigger::GetOther(const CScriptScope& scope, EOtherCountryRule rule) const
{
	return ResolveOtherCountry(scope, rule, m_Tag);
}
