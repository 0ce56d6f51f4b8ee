#include "country/IdeaGroup.h"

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
