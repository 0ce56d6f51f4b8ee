#include "map/Province.h"

#include "map/Map.h"

CProvince::CProvince(int id)
	: m_Id(id)
{
	if (const CMap* map = CMap::GetInstance())
		m_Template = map->GetTemplate(id);
}
