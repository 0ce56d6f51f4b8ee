// The order that chooses the tactic one flank of a unit follows in battle.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CCombatCommandCommand : public CUnitCommandOf<CCombatCommandCommand>
{
public:
	CCombatCommandCommand();
	CCombatCommandCommand(const CUnit& unit, int flank, int combatCommand);
	CCombatCommandCommand(const CCombatCommandCommand& other) = default;

	// The reference, "flank", "combat_command", then the base keys.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The unit exists and the flank is one of the four.
	bool IsValid() const override;
	// The flank's combat command takes the value.
	void Execute() override;

private:
	int m_Flank = 0;
	int m_CombatCommand = 0;
};
