// The order that sets whether a unit goes after enemies that pass nearby.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CInterceptingCommand : public CUnitSwitchCommandOf<CInterceptingCommand>
{
public:
	CInterceptingCommand();
	CInterceptingCommand(const CUnit& unit, bool intercepting);
	CInterceptingCommand(const CInterceptingCommand& other) = default;

	// The unit exists.
	bool IsValid() const override;
	// The unit's intercepting switch takes the value.
	void Execute() override;
};
