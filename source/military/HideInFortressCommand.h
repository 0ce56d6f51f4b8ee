// The order that sets whether an army shelters in the fortress where it stands; it hides there by its daily update,
// and one that leaves its shelter meets any enemy present.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CHideInFortressCommand : public CUnitSwitchCommandOf<CHideInFortressCommand>
{
public:
	CHideInFortressCommand();
	CHideInFortressCommand(const CUnit& unit, bool hide);
	CHideInFortressCommand(const CHideInFortressCommand& other) = default;

	// The unit exists and is not a garrison.
	bool IsValid() const override;
	// An army takes the switch; a navy is left as it is.
	void Execute() override;
};
