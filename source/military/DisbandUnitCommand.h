// The order that disbands an army or a navy: the owner hears of it, the country gets the manpower of its regiments
// back, and the unit (with the armies a navy carries) leaves the game.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CDisbandUnitCommand : public CUnitCommandOf<CDisbandUnitCommand>
{
public:
	CDisbandUnitCommand();
	explicit CDisbandUnitCommand(const CUnit& unit);
	CDisbandUnitCommand(const CDisbandUnitCommand& other) = default;

	// The unit exists and is not in combat.
	bool IsValid() const override;
	// The news for the local player, the refund, the removal.
	void Execute() override;
};
