#include "military/Unit.h"

#include "core/SoundSystem.h"
#include "gamestate/GameState.h"

bool CUnit::IsSourceValid() const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->HasIdler() && state->GetPlayerTag().GetIndex() == m_Country.GetIndex();
}

CTooltipInfo CUnit::GetTooltip(int) const
{
	CTooltipInfo info;
	info.text = m_Name;
	return info;
}

void CUnit::OnMapClick(CMapSelection&)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (state != nullptr && state->HasIdler())
		GetSoundSystem()->PlayByName("click");
}
