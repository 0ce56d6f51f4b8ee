// The order to reinforce a selection of units; it is carried and checked like the others and changes nothing, since
// units take reinforcements by their own daily update.
#pragma once

#include "military/UnitCommand.h"

#include <vector>

class CUnit;

class CReinforceCommand : public CUnitCommandOf<CReinforceCommand>
{
public:
	CReinforceCommand();
	explicit CReinforceCommand(const std::vector<CUnit*>& units);
	CReinforceCommand(const CReinforceCommand& other) = default;

	// One "unit" reference per unit, then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	// Each "unit" key adds a unit to the list.
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool IsAllowedFrom(int32_t machine) const override;
	// Every unit exists; there is at least one and none is fighting.
	bool IsValid() const override;
	// Nothing.
	void Execute() override;

private:
	std::vector<CObjectRef> m_Units;
};
