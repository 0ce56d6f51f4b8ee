/*
 * Names a group of ideas and tells whether a country may take it: IsAllowed evaluates the group's
 * trigger in a fresh scope that has just the country set.
 */
#include "country/IdeaGroup.h"

#include "country/CountryTag.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/KeywordRegistry.h"

CIdeaGroup::CIdeaGroup(const std::string& name)
	: m_Name(name)
	, m_Keyword(RegisterDynamicKeyword(name, true))
{
}

CIdeaGroup::CIdeaGroup(SPlaceholder)
	: m_Name("none")
	, m_Keyword(RegisterDynamicKeyword("none", true))
	, m_Real(false)
{
}

std::string CIdeaGroup::GetLocalisedName() const
{
	return LocaliseKey(m_Name);
}

bool CIdeaGroup::IsAllowed(const CCountryTag& country) const
{
	CScriptScope scope;
	scope.SetCountry(country);
	return m_Trigger.Evaluate(scope);
}
