// The order that detaches one regiment of an army to guard its supply lines: the one that the army misses least in
// the line and that guards best.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CDetachSupplyGuardCommand : public CUnitCommandOf<CDetachSupplyGuardCommand>
{
public:
	CDetachSupplyGuardCommand();
	explicit CDetachSupplyGuardCommand(const CUnit& unit);
	CDetachSupplyGuardCommand(const CDetachSupplyGuardCommand& other) = default;

	// An army, not retreating, of at least two regiments, one of which suits the guard.
	bool IsValid() const override;
	// A new army beside it takes the picked regiment.
	void Execute() override;
};
