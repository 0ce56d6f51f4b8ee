#include "diplomacy/Relation.h"

#include "gamestate/GameState.h"

bool CRelation::HasTruce() const
{
	return m_War == nullptr && CGameState::GetInstance()->GetDate() < m_TruceEnd;
}
