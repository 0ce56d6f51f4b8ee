#include "gamestate/AddPlayerCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/PlayerInfo.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CAddPlayerCommand::CAddPlayerCommand()
	: CCommand(KEYWORD_ADDPLAYER)
{
}

CAddPlayerCommand::CAddPlayerCommand(std::string name, int32_t machineId, bool add)
	: CCommand(KEYWORD_ADDPLAYER)
	, m_Name(std::move(name))
	, m_MachineId(machineId)
	, m_Add(add)
{
}

void CAddPlayerCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
	writer.WriteBool(KEYWORD_VALUE, m_Add);
}

void CAddPlayerCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_MACHINEID:
		reader.ReadInt(m_MachineId);
		break;
	case KEYWORD_VALUE:
		reader.ReadBool(m_Add);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CAddPlayerCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	const CPlayerInfo player(m_Name, m_MachineId);
	if (m_Add)
	{
		// One record a machine: a machine that joins again keeps the record it has.
		if (state->FindPlayer(m_MachineId) != nullptr)
			return;
		state->AddPlayer(player);
		state->GetIdler()->OnPlayerAdded(player);
	}
	else
	{
		state->RemovePlayer(player);
		state->GetIdler()->OnPlayerRemoved(player);
	}
}

CCommand* CAddPlayerCommand::Clone(std::string sourceName) const
{
	CAddPlayerCommand* clone = new CAddPlayerCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CAddPlayerCommand::IsValid() const
{
	return !m_Name.empty() && !(m_Add && m_MachineId == CPlayerInfo::NO_MACHINE);
}

bool CAddPlayerCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostOrPlayerMachine(machine, m_MachineId);
}
