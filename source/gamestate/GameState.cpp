#include "gamestate/GameState.h"

namespace
{
CGameState* s_Instance = nullptr;
}

CGameState* CGameState::GetInstance()
{
	if (!s_Instance)
		s_Instance = new CGameState();
	return s_Instance;
}

CGameState* CGameState::GetInstanceIfCreated()
{
	return s_Instance;
}

void CGameState::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

CGameState::CGameState() = default;

void CGameState::SetCountries(const std::vector<CCountry*>& countries)
{
	m_Countries = countries;
	m_Controllers.assign(countries.size(), 0);
}

CProvince* CGameState::FindProvince(int id) const
{
	if (id < 0 || id >= static_cast<int>(m_Provinces.size()))
		return nullptr;
	return m_Provinces[id];
}
