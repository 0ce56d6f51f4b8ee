// The order that sets an army hunting the rebels around the province where it stands, or ends the hunt.
#pragma once

#include "military/UnitCommand.h"

class CHuntRebelCommand : public CUnitSwitchCommandOf<CHuntRebelCommand>
{
public:
	CHuntRebelCommand();
	CHuntRebelCommand(const CHuntRebelCommand& other) = default;

	// The unit is an army.
	bool IsValid() const override;
	// The rebel-hunting switch takes the value: the hunt starts with the army's home where it stands now and ends
	// with no home; an army already as asked keeps its hunt and its home.
	void Execute() override;
};
