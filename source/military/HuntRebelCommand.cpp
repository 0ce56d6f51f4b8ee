#include "military/HuntRebelCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CHuntRebelCommand::CHuntRebelCommand()
	: CUnitCommandOf(KEYWORD_HUNT_REBEL)
{
}

bool CHuntRebelCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->IsArmy();
}

void CHuntRebelCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetRebel(!unit->IsRebel());
}
