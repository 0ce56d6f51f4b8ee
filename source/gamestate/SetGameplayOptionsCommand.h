// The command that gives every machine the same gameplay options, and with save set keeps them in the
// settings file.
#pragma once

#include "network/Command.h"

#include <vector>

class CSetGameplayOptionsCommand : public CCommand
{
public:
	// The most options a command carries; the settings take the first two.
	static constexpr std::size_t MAX_OPTIONS = 16;

	CSetGameplayOptionsCommand();
	CSetGameplayOptionsCommand(const std::vector<int>& options, bool save);
	CSetGameplayOptionsCommand(const CSetGameplayOptionsCommand& other) = default;

	// After the base keys: "setgameplayoptions" with the options (left out when there are none), "save".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the game up.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	std::vector<int> m_Options;
	bool m_Save = false;
};
