// The order that sets whether a unit takes reinforcements: the default its daily check copies into its permission.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CAllowedReplaceCommand : public CUnitSwitchCommandOf<CAllowedReplaceCommand>
{
public:
	CAllowedReplaceCommand();
	CAllowedReplaceCommand(const CUnit& unit, bool allowedReplace);
	CAllowedReplaceCommand(const CAllowedReplaceCommand& other) = default;

	// The unit exists.
	bool IsValid() const override;
	// The unit's reinforcement default takes the value.
	void Execute() override;
};
