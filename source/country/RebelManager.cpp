#include "country/RebelManager.h"

#include "country/Country.h"
#include "gamestate/GameState.h"

namespace
{
CRebelManager* s_Instance = nullptr;
}

CRebelManager* CRebelManager::GetInstance()
{
	if (s_Instance == nullptr)
		s_Instance = new CRebelManager();
	return s_Instance;
}

void CRebelManager::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

void CRebelManager::MonthlyCheck(const CCountry& country)
{
	if (country.GetTag().IsRebel() || country.GetNumOwnedProvinces() == 0)
		return;
	const CDate& now = CGameState::GetInstance()->GetDate();
	if (country.GetTag().GetIndex() % now.GetDaysInMonth() == now.GetDay())
		CheckRisings(country, 0);
}

// Risings need the rebel types to rise as; until the data gives them no province rolls.
void CRebelManager::CheckRisings(const CCountry&, int)
{
}
