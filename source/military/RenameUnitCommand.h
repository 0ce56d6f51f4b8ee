// The order that gives an army or a navy a new name.
#pragma once

#include "military/UnitCommand.h"

#include <string>

class CUnit;

class CRenameUnitCommand : public CUnitRenameCommandOf<CRenameUnitCommand>
{
public:
	CRenameUnitCommand();
	CRenameUnitCommand(const CUnit& unit, const std::string& name);
	CRenameUnitCommand(const CRenameUnitCommand& other) = default;

	// The unit exists and the name is not longer than a name may be and holds none of the bytes a
	// typed name may not (quotes, backslashes, control and colour codes, a flag code).
	bool IsValid() const override;
	// The unit takes the name, an empty one too.
	void Execute() override;
};
