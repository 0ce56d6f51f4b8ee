// The order that sets whether a unit marches on its own to battles fought nearby; the country needs the idea that
// allows it, whichever way the switch goes.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CMarchToGunsCommand : public CUnitSwitchCommandOf<CMarchToGunsCommand>
{
public:
	CMarchToGunsCommand();
	CMarchToGunsCommand(const CUnit& unit, bool march);
	CMarchToGunsCommand(const CMarchToGunsCommand& other) = default;

	// The unit exists and its country may march to the sound of the guns.
	bool IsValid() const override;
	// The unit's march-to-guns switch takes the value.
	void Execute() override;
};
