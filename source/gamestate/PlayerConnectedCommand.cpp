#include "gamestate/PlayerConnectedCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/InGameLobbyServices.h"
#include "script/Id.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CPlayerConnectedCommand::CPlayerConnectedCommand()
	: CCommand(KEYWORD_PLAYERCONNECTED)
{
}

CPlayerConnectedCommand::CPlayerConnectedCommand(std::string name, int32_t machineId, bool connected, const CId* lobby)
	: CCommand(KEYWORD_PLAYERCONNECTED)
	, m_Name(std::move(name))
	, m_MachineId(machineId)
	, m_Connected(connected)
	, m_Lobby(lobby != nullptr ? lobby->GetPair() : CIdPair())
{
}

void CPlayerConnectedCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
	writer.WriteBool(KEYWORD_VALUE, m_Connected);
	writer.WriteId(KEYWORD_OBJECT, m_Lobby);
}

void CPlayerConnectedCommand::ReadMember(CScriptReader& reader, int keyword)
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
		reader.ReadBool(m_Connected);
		break;
	case KEYWORD_OBJECT:
		reader.ReadId(m_Lobby);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CInGameLobbyServices* CPlayerConnectedCommand::FindLobby() const
{
	return dynamic_cast<CInGameLobbyServices*>(FindObjectById(m_Lobby));
}

void CPlayerConnectedCommand::Execute()
{
	CInGameLobbyServices* lobby = FindLobby();
	if (lobby == nullptr)
		return;
	if (m_Connected)
		lobby->OnPlayerConnected(m_Name, m_MachineId);
	else
		lobby->OnPlayerDisconnected(m_Name, m_MachineId);
}

CCommand* CPlayerConnectedCommand::Clone(std::string sourceName) const
{
	CPlayerConnectedCommand* clone = new CPlayerConnectedCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CPlayerConnectedCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostOrPlayerMachine(machine, m_MachineId);
}
