/*
 * Fixes a culture's keyword number and display text at construction; the group pointer is not
 * owned.
 */
#include "rules/Culture.h"

#include "rules/Localise.h"
#include "script/KeywordRegistry.h"

CCulture::CCulture(const std::string& name, CCultureGroup* group)
	: m_NameId(RegisterDynamicKeyword(name, true))
	, m_Name(name)
	, m_LocalisedName(LocaliseKey(name))
	, m_Group(group)
{
}
