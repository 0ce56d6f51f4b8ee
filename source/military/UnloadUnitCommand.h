// The order that sets a carried army ashore in the port where its navy lies; the army stays in its province.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CUnloadUnitCommand : public CUnitCommandOf<CUnloadUnitCommand>
{
public:
	CUnloadUnitCommand();
	explicit CUnloadUnitCommand(const CUnit& unit);
	CUnloadUnitCommand(const CUnloadUnitCommand& other) = default;

	// The unit is an army carried by a navy, in a land province.
	bool IsValid() const override;
	// The army leaves its navy; a selected army stays selected as a land unit.
	void Execute() override;
};
