/*
 * Rebuilds the event candidates when the value read is yes.
 */
#include "effects/RefreshEventsEffect.h"

#include "effects/EventManager.h"

void CRefreshEventsEffect::Execute(CScriptScope&, int)
{
	if (m_Value)
		CEventManager::GetInstance()->RefreshCandidates();
}
