/*
 * Sets a unit's intercepting switch. One keyword serves as both the command's name and its value,
 * and a unit that no longer exists makes the order invalid and its execution empty.
 */
#include "military/InterceptingCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CInterceptingCommand::CInterceptingCommand()
	: CUnitSwitchCommandOf(KEYWORD_INTERCEPTING, KEYWORD_INTERCEPTING)
{
}

CInterceptingCommand::CInterceptingCommand(const CUnit& unit, bool intercepting)
	: CUnitSwitchCommandOf(KEYWORD_INTERCEPTING, KEYWORD_INTERCEPTING, unit, unit.GetName(), intercepting)
{
}

bool CInterceptingCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CInterceptingCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetIntercepting(m_Value);
}
