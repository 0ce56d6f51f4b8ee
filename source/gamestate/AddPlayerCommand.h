// The command by which a player joins or leaves the game being set up.
#pragma once

#include "network/Command.h"

#include <string>

class CAddPlayerCommand : public CCommand
{
public:
	CAddPlayerCommand();
	// With add set the player on the machine joins, else the player on the machine leaves.
	CAddPlayerCommand(std::string name, int32_t machineId, bool add);
	CAddPlayerCommand(const CAddPlayerCommand& other) = default;

	// After the base keys: "name", "machineid", "value" (add).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// A player has a name, and one who joins has a machine.
	bool IsValid() const override;
	// The host, or the machine of the player it names.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	std::string m_Name;
	int32_t m_MachineId = -1;
	bool m_Add = false;
};
