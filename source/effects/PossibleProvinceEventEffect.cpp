/*
 * Registers the event as a province candidate whatever the scope; an unknown id does nothing.
 */
#include "effects/PossibleProvinceEventEffect.h"

#include "effects/Event.h"
#include "effects/EventManager.h"

void CPossibleProvinceEventEffect::Execute(CScriptScope&, int)
{
	if (CEvent* event = CEvent::Find(m_Value))
		CEventManager::GetInstance()->AddProvinceCandidate(*event);
}
