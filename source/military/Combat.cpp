#include "military/Combat.h"

#include "military/Unit.h"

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

void CCombat::AddUnit(CUnit* unit, bool attacker)
{
	(attacker ? m_AttackerUnits : m_DefenderUnits).PushBack(unit);
	AddOnce(attacker ? m_Attackers : m_Defenders, unit->GetCountry());
	if (IsSiege())
		unit->SetSiege(this);
	else
		unit->SetCombat(this);
}

void CCombat::RemoveUnit(CUnit* unit)
{
	m_AttackerUnits.RemoveValue(unit);
	m_DefenderUnits.RemoveValue(unit);
	if (unit->GetSiege() == this)
		unit->ClearSiege();
	if (unit->GetCombat() == this)
		unit->ClearCombat();
}
