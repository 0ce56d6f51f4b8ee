// The order that splits a unit in two: its regiments or ships are dealt out one by one, strongest type first, so
// that both halves come out as even as they can.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CSplitUnitCommand : public CUnitCommandOf<CSplitUnitCommand>
{
public:
	CSplitUnitCommand();
	explicit CSplitUnitCommand(const CUnit& unit);
	CSplitUnitCommand(const CSplitUnitCommand& other) = default;

	// The unit has more than one sub-unit.
	bool IsValid() const override;
	// A new unit of the same kind beside it takes one of each pair of sub-units in dealing order.
	void Execute() override;
};
