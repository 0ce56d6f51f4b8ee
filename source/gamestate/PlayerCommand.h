// The base of the commands about one player, named by name and machine, with a yes or no: a player who joins
// or leaves the game being set up, or connects to or drops from the game. The host or that player's machine
// sends them.
#pragma once

#include "network/Command.h"

#include <string>

class CPlayerCommand : public CCommand
{
public:
	// After the base keys: "name", "machineid", "value".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The host, or the machine of the player it names.
	bool IsAllowedFrom(int32_t machine) const override;

protected:
	CPlayerCommand(int type, std::string name, int32_t machineId, bool value);
	CPlayerCommand(const CPlayerCommand& other) = default;

	const std::string& GetPlayerName() const { return m_Name; }
	int32_t GetMachineId() const { return m_MachineId; }
	bool GetValue() const { return m_Value; }

private:
	std::string m_Name;
	int32_t m_MachineId;
	bool m_Value;
};
