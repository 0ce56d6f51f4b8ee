// The order that puts a leader into one of a unit's leader slots (centre, left, right, commander), or empties the
// slot with the placeholder leader.
#pragma once

#include "military/UnitCommand.h"

class CLeader;
class CUnit;

class CAssignLeaderCommand : public CUnitCommandOf<CAssignLeaderCommand>
{
public:
	CAssignLeaderCommand();
	// No leader, or the placeholder, empties the slot.
	CAssignLeaderCommand(const CUnit& unit, int flank, const CLeader* leader);
	CAssignLeaderCommand(const CAssignLeaderCommand& other) = default;

	// The base keys, "leader" when it is found now, "unit", "flank".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The machine may act for the unit and for the leader.
	bool IsAllowedFrom(int32_t machine) const override;
	// The slot is 0 to 4; the unit exists and is not fighting; a real leader may command it.
	bool IsValid() const override;
	// The leader takes the slot (slot 4 is ignored); a leader that is not found stands for the placeholder.
	void Execute() override;

private:
	// The leader as it resolves now, else the placeholder.
	CLeader* ResolveLeaderOrNone() const;

	int m_Flank = 0;
	CObjectRef m_Leader;
};
