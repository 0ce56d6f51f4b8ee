// The order that gives a regiment or a ship a new name.
#pragma once

#include "military/UnitCommand.h"

#include <string>

class CSubUnit;

class CRenameSubUnitCommand : public CUnitRenameCommandOf<CRenameSubUnitCommand>
{
public:
	CRenameSubUnitCommand();
	CRenameSubUnitCommand(const CSubUnit& subUnit, const std::string& name);
	CRenameSubUnitCommand(const CRenameSubUnitCommand& other) = default;

	// The sub-unit exists and the name is not longer than a name may be and holds none of the bytes a
	// typed name may not (quotes, backslashes, control and colour codes, a flag code).
	bool IsValid() const override;
	// The sub-unit takes the name, an empty one too.
	void Execute() override;

protected:
	int GetReferenceKey() const override;
};
