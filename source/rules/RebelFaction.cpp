#include "rules/RebelFaction.h"

#include <algorithm>

void CRebelFaction::AddArmy(const CIdPair& army)
{
	if (!HasArmy(army))
		m_Armies.push_back(army);
}

bool CRebelFaction::HasArmy(const CIdPair& army) const
{
	return std::find(m_Armies.begin(), m_Armies.end(), army) != m_Armies.end();
}
