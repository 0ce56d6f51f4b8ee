// The order that would leave a siege force behind; a country may never detach one, so it never runs.
#pragma once

#include "military/UnitCommand.h"

class CDetachSiegeCommand : public CUnitCommandOf<CDetachSiegeCommand>
{
public:
	CDetachSiegeCommand();
	CDetachSiegeCommand(const CDetachSiegeCommand& other) = default;

	// Never.
	bool IsValid() const override;
	// Nothing.
	void Execute() override;
};
