#include "military/Army.h"

#include "military/Navy.h"

CArmy::~CArmy()
{
	if (m_Transport != nullptr)
		m_Transport->RemoveArmy(this);
}
