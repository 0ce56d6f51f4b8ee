// The order that sets whether a unit tries to slip away from enemies that would catch it.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CEvadingCommand : public CUnitSwitchCommandOf<CEvadingCommand>
{
public:
	CEvadingCommand();
	CEvadingCommand(const CUnit& unit, bool evading);
	CEvadingCommand(const CEvadingCommand& other) = default;

	// The unit exists.
	bool IsValid() const override;
	// The unit's evading switch takes the value.
	void Execute() override;
};
