// The order that sends a navy on patrol, or calls it back from patrol.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CPatrolCommand : public CUnitCommandOf<CPatrolCommand>
{
public:
	CPatrolCommand();
	explicit CPatrolCommand(const CUnit& unit);
	CPatrolCommand(const CPatrolCommand& other) = default;

	// The unit is a navy.
	bool IsValid() const override;
	// The patrol switch turns over.
	void Execute() override;
};
