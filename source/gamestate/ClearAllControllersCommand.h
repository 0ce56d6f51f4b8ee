// The command that gives every country to the computer and leaves every player without a country.
#pragma once

#include "network/Command.h"

class CClearAllControllersCommand : public CCommand
{
public:
	CClearAllControllersCommand();
	CClearAllControllersCommand(const CClearAllControllersCommand& other) = default;

	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Nothing of the program posts it: only the host's own machine may.
	bool IsAllowedFrom(int32_t machine) const override;
};
