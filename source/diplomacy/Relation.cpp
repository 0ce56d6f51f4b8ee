#include "diplomacy/Relation.h"

#include "gamestate/GameState.h"
#include "rules/Defines.h"

#include <algorithm>

void CRelation::SetValue(CFixedPoint value)
{
	// A minimum above the maximum lets the maximum win, as a clamp must not fail on bad defines.
	m_Value = std::min(std::max(value, NDiplomacy::RELATION_MIN), NDiplomacy::RELATION_MAX);
}

bool CRelation::HasTruce() const
{
	return m_War == nullptr && CGameState::GetInstance()->GetDate() < m_TruceEnd;
}
