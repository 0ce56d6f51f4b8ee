// The command that tells the in-game lobby window of every machine that a player connected or dropped.
#pragma once

#include "core/IdPair.h"
#include "network/Command.h"

#include <string>

class CId;
class CInGameLobbyServices;

class CPlayerConnectedCommand : public CCommand
{
public:
	CPlayerConnectedCommand();
	// The lobby window names itself: the command carries its engine id (none for null).
	CPlayerConnectedCommand(std::string name, int32_t machineId, bool connected, const CId* lobby);
	CPlayerConnectedCommand(const CPlayerConnectedCommand& other) = default;

	// After the base keys: "name", "machineid", "value" (connected), "object" (the window's id).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The window it names still exists.
	bool IsValid() const override { return FindLobby() != nullptr; }
	// The host, or the machine of the player it names.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CInGameLobbyServices* FindLobby() const;

	std::string m_Name;
	int32_t m_MachineId = -1;
	bool m_Connected = true;
	CIdPair m_Lobby;
};
