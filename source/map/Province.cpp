#include "map/Province.h"

#include "map/Map.h"
#include "map/ProvinceTemplate.h"

CProvince::CProvince(int id)
	: m_Id(id)
{
	if (const CMap* map = CMap::GetInstance())
		m_Template = map->GetTemplate(id);
}

bool CProvince::IsOwnedPort() const
{
	return HasOwner() && m_Template != nullptr && m_Template->HasPort();
}

std::string CProvince::GetName() const
{
	return m_Template != nullptr ? m_Template->GetName() : std::string();
}
