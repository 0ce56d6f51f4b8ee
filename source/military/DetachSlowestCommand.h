// The order that leaves an army's slowest regiments behind as an army of their own, so that the rest marches faster.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CDetachSlowestCommand : public CUnitCommandOf<CDetachSlowestCommand>
{
public:
	CDetachSlowestCommand();
	explicit CDetachSlowestCommand(const CUnit& unit);
	CDetachSlowestCommand(const CDetachSlowestCommand& other) = default;

	// An army, not retreating, whose slowest regiments are some but not all of it.
	bool IsValid() const override;
	// A new army beside it takes every regiment of the lowest speed.
	void Execute() override;
};
