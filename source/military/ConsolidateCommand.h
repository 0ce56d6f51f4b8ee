// The order to consolidate a unit's weakened regiments; it is carried and checked like the others and changes
// nothing.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CConsolidateCommand : public CUnitCommandOf<CConsolidateCommand>
{
public:
	CConsolidateCommand();
	explicit CConsolidateCommand(const CUnit& unit);
	CConsolidateCommand(const CConsolidateCommand& other) = default;

	// The unit exists.
	bool IsValid() const override;
	// Nothing.
	void Execute() override;
};
