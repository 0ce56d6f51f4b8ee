#include "map/ProvinceTemplate.h"

#include "rules/Localise.h"

CProvinceTemplate::CProvinceTemplate(int id) : m_Id(id)
{
	UpdateName();
}

bool CProvinceTemplate::UpdateName()
{
	const std::string name = m_Id == 0 ? Localise("ANY_ALL") : LocaliseKey("PROV" + std::to_string(m_Id));
	if (name == m_Name)
		return false;
	m_Name = name;
	return true;
}

void CProvinceTemplate::AddAdjacency(const CAdjacency& entry)
{
	if (!IsAdjacentTo(entry.neighbour))
		m_Adjacencies.push_back(entry);
}

int CProvinceTemplate::FindAdjacency(int neighbour) const
{
	for (size_t index = 0; index < m_Adjacencies.size(); ++index)
	{
		if (m_Adjacencies[index].neighbour == neighbour)
			return static_cast<int>(index);
	}
	return -1;
}
