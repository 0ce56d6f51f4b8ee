#include "diplomacy/War.h"

#include "country/Country.h"
#include "diplomacy/Relation.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	return std::find(side.begin(), side.end(), tag) != side.end();
}

// The relation of the first country towards the second; null when either is no country of the database.
CRelation* RelationOf(const CCountryTag& from, const CCountryTag& to)
{
	CCountry* country = from.GetCountry();
	return country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
}

void SetCoBelligerent(const CCountryTag& a, const CCountryTag& b, bool value)
{
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetCoBelligerent(value);
	}
}

// Both relations of the pair hold the war (or none), and both countries' war state follows.
void Link(const CCountryTag& a, const CCountryTag& b, CWar* war)
{
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetWar(war);
	}
	for (const CCountryTag& tag : {a, b})
	{
		if (CCountry* country = tag.GetCountry())
			country->UpdateWarState();
	}
}
}

CWar::CWar(const CCountryTag& attacker, const CCountryTag& defender)
	: m_OriginalAttacker(attacker)
	, m_OriginalDefender(defender)
{
}

bool CWar::IsParticipant(const CCountryTag& tag) const
{
	return Contains(m_Attackers, tag) || Contains(m_Defenders, tag);
}

bool CWar::IsAttacker(const CCountryTag& tag) const
{
	return Contains(m_Attackers, tag);
}

void CWar::AddAttacker(const CCountryTag& tag)
{
	Join(m_Attackers, m_Defenders, tag);
}

void CWar::AddDefender(const CCountryTag& tag)
{
	Join(m_Defenders, m_Attackers, tag);
}

void CWar::RemoveAttacker(const CCountryTag& tag)
{
	Leave(m_Attackers, m_Defenders, tag);
}

void CWar::RemoveDefender(const CCountryTag& tag)
{
	Leave(m_Defenders, m_Attackers, tag);
}

void CWar::Join(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag)
{
	if (IsParticipant(tag))
		return;
	side.push_back(tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, true);
	for (const CCountryTag& enemy : enemies)
		Link(tag, enemy, this);
}

void CWar::Leave(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag)
{
	if (!Contains(side, tag))
		return;
	std::erase(side, tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, false);
	for (const CCountryTag& enemy : enemies)
		Link(tag, enemy, nullptr);
}
