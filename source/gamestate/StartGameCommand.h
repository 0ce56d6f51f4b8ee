// The command that starts the game that was set up, on every machine at once.
#pragma once

#include "network/Command.h"

class CStartGameCommand : public CCommand
{
public:
	CStartGameCommand();
	CStartGameCommand(const CStartGameCommand& other) = default;

	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host starts the game.
	bool IsAllowedFrom(int32_t machine) const override;
};
