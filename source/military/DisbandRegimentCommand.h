// The order that disbands one regiment or ship of a unit, without refund or news; the unit stays, even when empty.
#pragma once

#include "military/UnitCommand.h"

class CSubUnit;

class CDisbandRegimentCommand : public CUnitCommandOf<CDisbandRegimentCommand>
{
public:
	CDisbandRegimentCommand();
	explicit CDisbandRegimentCommand(const CSubUnit& subUnit);
	CDisbandRegimentCommand(const CDisbandRegimentCommand& other) = default;

	// The sub-unit serves in a unit that is neither fighting nor besieging.
	bool IsValid() const override;
	// The sub-unit leaves its unit and is kept among the country's fallen as disbanded.
	void Execute() override;

protected:
	int GetReferenceKey() const override;
};
