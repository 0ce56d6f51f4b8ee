/*
 * Looks the event up at execution, not at reading, and registers it without regard to the scope.
 */
#include "effects/PossibleCountryEventEffect.h"

#include "effects/Event.h"
#include "effects/EventManager.h"

void CPossibleCountryEventEffect::Execute(CScriptScope&, int)
{
	if (CEvent* event = CEvent::Find(m_Value))
		CEventManager::GetInstance()->AddCountryCandidate(*event);
}
