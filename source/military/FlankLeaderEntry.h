// One leader slot of an army's saved block: the leader by id and the flank (or the commander's place) it holds.
#pragma once

#include "script/Persistent.h"

class CLeader;

class CFlankLeaderEntry : public CPersistent
{
public:
	// What the slot holds until a "flank" is read.
	static constexpr int NO_FLANK = -1;

	CFlankLeaderEntry() = default;
	CFlankLeaderEntry(CLeader* leader, int slot) : m_Leader(leader), m_Slot(slot) {}

	// "leader" as an id block, then "flank".
	void WriteMembers(CScriptWriter& writer) const override;
	// "leader" by number, id block or name; "flank": "center", "left", "right", any other word the commander.
	void ReadMember(CScriptReader& reader, int keyword) override;

	CLeader* GetLeader() const { return m_Leader; }
	int GetSlot() const { return m_Slot; }

private:
	CLeader* m_Leader = nullptr;
	int m_Slot = NO_FLANK;
};

// The leader a name stands for in the leader database; logged when the name is unknown, and with the message
// before the id when its id names no leader.
CLeader* ReadNamedLeader(CScriptReader& reader, const char* goneMessage);
// The leader a "leader" value names: a number, an id block or a name. An unknown name, and a known name whose
// leader is gone, are logged; an unknown number or id block gives null silently.
CLeader* ReadLeaderValue(CScriptReader& reader);
