/*
 * Keeps a command for the detach-siege keyword, whose check refuses each order.
 */
#include "military/DetachSiegeCommand.h"

#include "script/Keywords.h"

CDetachSiegeCommand::CDetachSiegeCommand()
	: CUnitCommandOf(KEYWORD_DETACH_SIEGE)
{
}

bool CDetachSiegeCommand::IsValid() const
{
	return false;
}

void CDetachSiegeCommand::Execute()
{
}
