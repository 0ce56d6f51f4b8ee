/*
 * Constructs a group with its name and localised text but no provinces.
 */
#include "map/ProvinceGroup.h"

#include "rules/Localise.h"

CProvinceGroup::CProvinceGroup(const std::string& name)
	: m_Name(name)
	, m_DisplayName(LocaliseKey(name))
{
}
