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

int CGameState::GetController(int index) const
{
	return index >= 0 && index < static_cast<int>(m_Controllers.size()) ? m_Controllers[index] : CONTROLLER_AI;
}

void CGameState::SetController(const CCountryTag&, int index, int controller)
{
	if (index >= 0 && index < static_cast<int>(m_Controllers.size()))
		m_Controllers[index] = controller;
}
