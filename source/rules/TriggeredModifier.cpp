/*
 * Evaluates a modifier's two conditions against a country once the script reader has filled them
 * through ReadMember.
 */
#include "rules/TriggeredModifier.h"

#include "effects/ScriptScope.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Evaluate takes its scope by non-const reference, so the callers need a named local rather than a
// temporary.
CScriptScope CountryScope(const CCountryTag& country)
{
	CScriptScope scope(0);
	scope.SetCountry(country);
	return scope;
}
}

CTriggeredModifier::CTriggeredModifier(const std::string& name)
	: CNamedModifier(name)
{
}

void CTriggeredModifier::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_POTENTIAL:
		reader.ReadObject(m_Potential);
		break;
	case KEYWORD_TRIGGER:
		reader.ReadObject(m_Trigger);
		break;
	default:
		CNamedModifier::ReadMember(reader, keyword);
		break;
	}
}

bool CTriggeredModifier::IsPotential(const CCountryTag& country) const
{
	CScriptScope scope = CountryScope(country);
	return m_Potential.Evaluate(scope);
}

bool CTriggeredModifier::IsActive(const CCountryTag& country) const
{
	CScriptScope scope = CountryScope(country);
	// The trigger is evaluated only when the potential holds; with both blocks empty the result is
	// true.
	return m_Potential.Evaluate(scope) && m_Trigger.Evaluate(scope);
}
