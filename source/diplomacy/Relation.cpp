#include "diplomacy/Relation.h"

#include "gamestate/GameState.h"
#include "rules/Defines.h"

#include <algorithm>

namespace
{
// A minimum above the maximum lets the maximum win: a clamp must not fail on bad defines.
template <typename T>
T Clamp(T value, T minimum, T maximum)
{
	return std::min(std::max(value, minimum), maximum);
}
}

void CRelation::SetValue(CFixedPoint value)
{
	m_Value = Clamp(value, NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX);
}

void CRelation::ChangeTrust(int delta)
{
	m_Trust = Clamp(m_Trust + delta, NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX);
}

void CRelation::ChangeDistrust(int delta)
{
	m_Distrust = Clamp(m_Distrust + delta, NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX);
}

void CRelation::SetLastWar(const CDate& date)
{
	m_LastWar = date;
	m_TruceEnd = date;
	m_TruceEnd.AddMonths(NDiplomacy::TRUCE_MONTHS);
}

bool CRelation::HasTruce() const
{
	return m_War == nullptr && CGameState::GetInstance()->GetDate() < m_TruceEnd;
}

void CRelation::SetClaims(bool core, bool cultureGroup, bool borderFriction, bool temporary)
{
	m_CoreClaim = core;
	m_CultureGroupClaim = cultureGroup;
	m_BorderFrictionClaim = borderFriction;
	m_TempClaim = temporary;
}
