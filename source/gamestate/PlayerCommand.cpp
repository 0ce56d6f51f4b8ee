/*
 * Holds the name, machine id and flag that the commands about one player share, and reads and
 * writes them as script keys. A derived command calls these methods for the shared keys and
 * handles only its own.
 */
#include "gamestate/PlayerCommand.h"

#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CPlayerCommand::CPlayerCommand(int type, std::string name, int32_t machineId, bool value)
	: CCommand(type)
	, m_Name(std::move(name))
	, m_MachineId(machineId)
	, m_Value(value)
{
}

void CPlayerCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
	writer.WriteBool(KEYWORD_VALUE, m_Value);
}

void CPlayerCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		// A name the reader cannot take names no player.
		if (!reader.ReadString(m_Name))
			m_Name.clear();
		break;
	case KEYWORD_MACHINEID:
		reader.ReadInt(m_MachineId);
		break;
	case KEYWORD_VALUE:
		reader.ReadBool(m_Value);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CPlayerCommand::IsAllowedFrom(int32_t machine) const
{
	// Permission rests on the machine id the command carries; the name plays no part in it.
	return CGameState::GetInstance()->IsHostOrPlayerMachine(machine, m_MachineId);
}
