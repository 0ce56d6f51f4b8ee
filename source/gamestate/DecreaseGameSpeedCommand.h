// The command that sets every machine of the session one speed slower, down to the slowest.
#pragma once

#include "network/Command.h"

class CDecreaseGameSpeedCommand : public CCommand
{
public:
	CDecreaseGameSpeedCommand();
	CDecreaseGameSpeedCommand(const CDecreaseGameSpeedCommand& other) = default;

	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the pace.
	bool IsAllowedFrom(int32_t machine) const override;
};
