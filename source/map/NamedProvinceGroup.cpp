/*
 * Looks up the group's display text once, when it is made.
 */
#include "map/NamedProvinceGroup.h"

#include "rules/Localise.h"

CNamedProvinceGroup::CNamedProvinceGroup(const std::string& name)
	: m_Name(name)
	, m_DisplayName(LocaliseKey(name))
{
}
