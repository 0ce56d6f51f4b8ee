/*
 * Tells the lobby window that a player connected or dropped. The window travels as an object
 * reference and is looked up anew through FindLobby for validity, permission and execution, so no
 * pointer to it is kept in between.
 */
#include "gamestate/PlayerConnectedCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/InGameLobbyServices.h"
#include "gamestate/PlayerInfo.h"
#include "script/Id.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

// Starts with no name, machine or window, for ReadMember to fill in.
CPlayerConnectedCommand::CPlayerConnectedCommand()
	: CPlayerConnectedCommand(std::string(), CPlayerInfo::NO_MACHINE, true, nullptr)
{
}

CPlayerConnectedCommand::CPlayerConnectedCommand(std::string name, int32_t machineId, bool connected, const CId* lobby)
	: CPlayerCommand(KEYWORD_PLAYERCONNECTED, std::move(name), machineId, connected)
	, m_Lobby(lobby, std::string())
{
}

void CPlayerConnectedCommand::WriteMembers(CScriptWriter& writer) const
{
	CPlayerCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_OBJECT, m_Lobby);
}

void CPlayerConnectedCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_OBJECT)
		reader.ReadObject(m_Lobby);
	else
		CPlayerCommand::ReadMember(reader, keyword);
}

CInGameLobbyServices* CPlayerConnectedCommand::FindLobby() const
{
	// Null both when the reference finds nothing and when it finds an object that is no lobby.
	return dynamic_cast<CInGameLobbyServices*>(m_Lobby.Resolve());
}

void CPlayerConnectedCommand::Execute()
{
	CInGameLobbyServices* lobby = FindLobby();
	// Does nothing when the window has gone by the time the command runs.
	if (lobby == nullptr)
		return;
	if (GetValue())
		lobby->OnPlayerConnected(GetPlayerName(), GetMachineId());
	else
		lobby->OnPlayerDisconnected(GetPlayerName(), GetMachineId());
}

CCommand* CPlayerConnectedCommand::Clone(std::string sourceName) const
{
	CPlayerConnectedCommand* clone = new CPlayerConnectedCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CPlayerConnectedCommand::IsAllowedFrom(int32_t machine) const
{
	if (CGameState::GetInstance()->IsHostMachine(machine))
		return true;
	const CInGameLobbyServices* lobby = FindLobby();
	// A drop is accepted from the host alone, since the flag must be true here.
	return GetValue() && machine == GetMachineId() && lobby != nullptr && lobby->IsAwaitingPlayer(GetPlayerName());
}
