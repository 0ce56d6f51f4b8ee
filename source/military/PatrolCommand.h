// The order that sends a navy on patrol, or calls it back from patrol.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CPatrolCommand : public CUnitSwitchCommandOf<CPatrolCommand>
{
public:
	CPatrolCommand();
	CPatrolCommand(const CUnit& unit, bool patrol);
	CPatrolCommand(const CPatrolCommand& other) = default;

	// The unit is a navy.
	bool IsValid() const override;
	// The patrol switch takes the value.
	void Execute() override;
};
