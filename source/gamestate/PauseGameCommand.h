// The command that pauses or resumes every machine of the session in a player's name.
#pragma once

#include "network/Command.h"

#include <string>

class CPlayerInfo;

class CPauseGameCommand : public CCommand
{
public:
	CPauseGameCommand();
	// Forced pauses are lifted only by another forced request; with onlyToPause set a game that is
	// already paused stays as it is.
	CPauseGameCommand(const CPlayerInfo& player, bool forced, bool onlyToPause);
	CPauseGameCommand(const CPauseGameCommand& other) = default;

	// After the base keys: "name", "value" (forced) and "option" (only to pause).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// A machine pauses only in the name of its own player: the player the name finds plays on that machine.
	bool IsAllowedFrom(int32_t machine) const override;

	const std::string& GetPlayerName() const { return m_PlayerName; }
	bool IsForced() const { return m_Forced; }
	bool IsOnlyToPause() const { return m_OnlyToPause; }

private:
	std::string m_PlayerName;
	bool m_Forced = false;
	bool m_OnlyToPause = false;
};
