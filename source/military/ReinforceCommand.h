// The order to reinforce a selection of units; it is carried and checked like the others and changes nothing, since
// units take reinforcements by their own daily update.
#pragma once

#include "military/UnitCommand.h"

#include <vector>

class CUnit;

class CReinforceCommand : public CUnitListCommandOf<CReinforceCommand>
{
public:
	CReinforceCommand();
	explicit CReinforceCommand(const std::vector<CUnit*>& units);
	CReinforceCommand(const CReinforceCommand& other) = default;

	// Every unit exists; there is at least one and none is fighting.
	bool IsValid() const override;
	// Nothing.
	void Execute() override;
};
