#include "ai/AIObject.h"

#include "ai/AIEventTable.h"

CAIObject::~CAIObject()
{
	// An object that forgot to leave its rows must not be called after it is gone.
	CAIEventTable::GetInstance().UnsubscribeAll(this);
}

void CAIObject::Tick()
{
	if (!IsActive())
		return;
	--m_Countdown;
	if (m_Countdown == 0)
		Think();
}

void CAIObject::Subscribe(int row, bool atFront)
{
	CAIEventTable::GetInstance().Subscribe(this, row, atFront);
}

void CAIObject::Unsubscribe(int row)
{
	CAIEventTable::GetInstance().Unsubscribe(this, row);
}
