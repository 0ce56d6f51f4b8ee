// The order that sets an army hunting the rebels around the province where it stands, or ends the hunt.
#pragma once

#include "military/UnitCommand.h"

class CHuntRebelCommand : public CUnitCommandOf<CHuntRebelCommand>
{
public:
	CHuntRebelCommand();
	CHuntRebelCommand(const CHuntRebelCommand& other) = default;

	// The unit is an army.
	bool IsValid() const override;
	// The rebel-hunting switch turns over; the army's home is where it stands now, or none.
	void Execute() override;
};
