#include "military/Combat.h"

#include <algorithm>

namespace
{
void AddOnce(std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	if (std::find(side.begin(), side.end(), tag) == side.end())
		side.push_back(tag);
}
}

void CCombat::AddAttacker(const CCountryTag& tag)
{
	AddOnce(m_Attackers, tag);
}

void CCombat::AddDefender(const CCountryTag& tag)
{
	AddOnce(m_Defenders, tag);
}

CCountryTag CCombat::GetMainAttacker() const
{
	return m_Attackers.empty() ? CCountryTag() : m_Attackers.front();
}
