// The command that takes the start date off the game being set up, on every machine.
#pragma once

#include "network/Command.h"

class CClearBookmarkCommand : public CCommand
{
public:
	CClearBookmarkCommand();
	CClearBookmarkCommand(const CClearBookmarkCommand& other) = default;

	// The game-setup screen, where there is one, drops its bookmark.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the game up.
	bool IsAllowedFrom(int32_t machine) const override;
};
