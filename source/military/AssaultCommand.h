// The order that storms the fortress an army besieges: only the siege's leading country may give it, with enough
// foot soldiers in good heart, and an island fortress must be cut off from the sea first.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CAssaultCommand : public CUnitCommandOf<CAssaultCommand>
{
public:
	CAssaultCommand();
	explicit CAssaultCommand(const CUnit& unit);
	CAssaultCommand(const CAssaultCommand& other) = default;

	// The unit stands in a province under siege and nothing blocks its country's assault (see the siege's
	// blockers): it leads the siege with enough foot soldiers in good heart, and an island fortress is blockaded.
	bool IsValid() const override;
	// Nothing yet: the combat manager does not start assaults.
	void Execute() override;
};
