// The command that resets the game being set up on every machine, with clear also dropping the players.
#pragma once

#include "network/Command.h"

class CResetGameCommand : public CCommand
{
public:
	CResetGameCommand();
	explicit CResetGameCommand(bool clear);
	CResetGameCommand(const CResetGameCommand& other) = default;

	// After the base keys: "clear".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the game up.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	bool m_Clear = false;
};
