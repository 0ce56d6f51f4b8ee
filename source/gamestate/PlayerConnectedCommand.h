// The command that tells the in-game lobby window of every machine that a player connected or dropped.
#pragma once

#include "gamestate/PlayerCommand.h"
#include "script/ObjectRef.h"

#include <string>

class CId;
class CInGameLobbyServices;

class CPlayerConnectedCommand : public CPlayerCommand
{
public:
	CPlayerConnectedCommand();
	// The lobby window names itself: the command carries a reference to it (the empty one for null).
	CPlayerConnectedCommand(std::string name, int32_t machineId, bool connected, const CId* lobby);
	CPlayerConnectedCommand(const CPlayerConnectedCommand& other) = default;

	// After the base keys: "name", "machineid", "value" (connected), "object" (the reference to the window).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The window it names still exists.
	bool IsValid() const override { return FindLobby() != nullptr; }
	// The host; or the named player's own machine announcing its arrival, while the lobby awaits that player.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CInGameLobbyServices* FindLobby() const;

	CObjectRef m_Lobby;
};
