// A command every machine knows and that changes nothing.
#pragma once

#include "network/Command.h"

class CQuitCommand : public CCommand
{
public:
	CQuitCommand();
	CQuitCommand(const CQuitCommand& other) = default;

	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Nothing of the program posts it: only the host's own machine may.
	bool IsAllowedFrom(int32_t machine) const override;
};
