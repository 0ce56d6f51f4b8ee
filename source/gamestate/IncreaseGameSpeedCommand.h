// The command that sets every machine of the session one speed faster, up to the fastest.
#pragma once

#include "network/Command.h"

class CIncreaseGameSpeedCommand : public CCommand
{
public:
	CIncreaseGameSpeedCommand();
	CIncreaseGameSpeedCommand(const CIncreaseGameSpeedCommand& other) = default;

	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the pace.
	bool IsAllowedFrom(int32_t machine) const override;
};
