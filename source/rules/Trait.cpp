/*
 * Builds a trait with its localised group name, or the null trait, whose group and index stay 0.
 */
#include "rules/Trait.h"

#include "rules/Localise.h"

CTrait::CTrait(const std::string& name, const std::string& groupName, int group, int level, int index)
	: CNamedModifier(name)
	, m_LocalisedGroupName(LocaliseKey(groupName))
	, m_Group(group)
	, m_Level(level)
	, m_Index(index)
{
}

CTrait::CTrait()
	: m_LocalisedGroupName("null")
{
	SetNames("null", "null");
}
