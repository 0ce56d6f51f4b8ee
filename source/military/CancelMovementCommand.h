// The order that stops a unit: its path and progress are cleared. A retreating unit may not be stopped, unless it
// is an army hidden in its fortress.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CCancelMovementCommand : public CUnitCommandOf<CCancelMovementCommand>
{
public:
	CCancelMovementCommand();
	explicit CCancelMovementCommand(const CUnit& unit);
	CCancelMovementCommand(const CCancelMovementCommand& other) = default;

	// The unit exists and does not retreat, or is an army hidden in its fortress.
	bool IsValid() const override;
	// The unit stops where it stands.
	void Execute() override;
};
