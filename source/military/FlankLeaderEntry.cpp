/*
 * Writes and reads one pairing of a leader with a flank slot, and turns the forms a leader
 * reference can take into a leader: a plain number, an id in braces, or else a name looked up in
 * the leader database.
 */
#include "military/FlankLeaderEntry.h"

#include "core/Log.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/LeaderDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// Indexed by slot number for both writing and reading, so the order must match the slots; slot 2
// is written as right.
const int kFlankKeywords[CUnit::NUM_LEADER_SLOTS] = {KEYWORD_CENTER, KEYWORD_LEFT, KEYWORD_RIGHT, KEYWORD_RESERVES};
}

void CFlankLeaderEntry::WriteMembers(CScriptWriter& writer) const
{
	if (m_Leader != nullptr)
		writer.WriteId(KEYWORD_LEADER, m_Leader->GetPair());
	if (m_Slot >= 0 && m_Slot < CUnit::NUM_LEADER_SLOTS)
		writer.WriteKeywordValue(KEYWORD_FLANK, kFlankKeywords[m_Slot]);
}

void CFlankLeaderEntry::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LEADER:
		m_Leader = ReadLeaderValue(reader);
		break;
	case KEYWORD_FLANK:
	{
		const int value = reader.GetValue().type;
		// A value that matches no keyword in the loop leaves the entry on the commander's slot.
		m_Slot = CUnit::SLOT_COMMANDER;
		for (int slot = 0; slot < CUnit::SLOT_COMMANDER; ++slot)
		{
			if (value == kFlankKeywords[slot])
				m_Slot = slot;
		}
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

CLeader* ReadLeaderValue(CScriptReader& reader)
{
	const CToken& value = reader.GetValue();
	if (value.type == TOKEN_INT)
		return CLeader::Find(value.ToInt());
	if (value.type == TOKEN_OPEN_BRACE)
	{
		CIdPair pair;
		reader.ReadId(pair);
		return CLeader::Find(pair);
	}
	return ReadNamedLeader(reader, "Unknown leader : ");
}

CLeader* ReadNamedLeader(CScriptReader& reader, const char* goneMessage)
{
	const std::string& name = reader.GetValue().text;
	const int id = CLeaderDatabase::GetInstance()->GetLeaderId(name);
	// An id of 0 means the database has no such name. A known id may still find no leader, which
	// is logged with the caller's own message; both cases return null.
	if (id == 0)
	{
		CLog("unit", __LINE__, LOG_ERROR) << "Unknown leader: " << name << " in file: " << reader.GetFileName() << std::endl;
		return nullptr;
	}
	CLeader* leader = CLeader::Find(id);
	if (leader == nullptr)
		CLog("unit", __LINE__, LOG_ERROR) << goneMessage << id << " in file: " << reader.GetFileName() << std::endl;
	return leader;
}
