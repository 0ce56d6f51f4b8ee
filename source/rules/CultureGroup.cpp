/*
 * Builds a culture group from its name and list index; index 0 gets an empty localised name.
 */
#include "rules/CultureGroup.h"

#include "rules/Localise.h"
#include "script/KeywordRegistry.h"

CCultureGroup::CCultureGroup(const std::string& name, int index)
	: m_Name(name)
	, m_LocalisedName(index != 0 ? LocaliseKey(name) : std::string())
	, m_Index(index)
	, m_NameId(RegisterDynamicKeyword(name, true))
{
}
