// The order that starts or stops a unit's forced march; the country needs the idea that allows it, whichever way
// the switch goes.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CForceMarchCommand : public CUnitSwitchCommandOf<CForceMarchCommand>
{
public:
	CForceMarchCommand();
	CForceMarchCommand(const CUnit& unit, bool march);
	CForceMarchCommand(const CForceMarchCommand& other) = default;

	// The unit exists and its country may force-march.
	bool IsValid() const override;
	// Starts or stops the forced march.
	void Execute() override;
};
