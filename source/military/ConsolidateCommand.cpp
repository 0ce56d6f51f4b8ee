/*
 * Carries a consolidate order that passes its check whenever its unit resolves, while running it
 * leaves the game state as it was.
 */
#include "military/ConsolidateCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CConsolidateCommand::CConsolidateCommand()
	: CUnitCommandOf(KEYWORD_CONSOLIDATE)
{
}

CConsolidateCommand::CConsolidateCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_CONSOLIDATE, &unit, unit.GetName())
{
}

bool CConsolidateCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CConsolidateCommand::Execute()
{
}
