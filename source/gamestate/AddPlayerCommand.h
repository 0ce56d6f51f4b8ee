// The command by which a player joins or leaves the game being set up.
#pragma once

#include "gamestate/PlayerCommand.h"

#include <string>

class CAddPlayerCommand : public CPlayerCommand
{
public:
	CAddPlayerCommand();
	// With add set the player on the machine joins, else the player on the machine leaves; "value" carries add.
	CAddPlayerCommand(std::string name, int32_t machineId, bool add);
	CAddPlayerCommand(const CAddPlayerCommand& other) = default;

	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// A player who leaves has a name; one who joins has a machine and a valid name that no other player of the game
	// has (CPlayerInfo::IsValidName, IsSameName).
	bool IsValid() const override;
	// The host, or the player's own machine as often as the main-loop state lets it announce.
	bool IsAllowedFrom(int32_t machine) const override;
};
