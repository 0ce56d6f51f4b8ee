#include "effects/EventManager.h"

namespace
{
CEventManager* s_Instance = nullptr;
}

CEventManager* CEventManager::GetInstance()
{
	if (s_Instance == nullptr)
		s_Instance = new CEventManager();
	return s_Instance;
}

void CEventManager::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

// No events are loaded yet: the pulse has nothing to fire and no candidates to rebuild.
void CEventManager::DailyPulse()
{
}

void CEventManager::RefreshCandidates()
{
}
