// The lobby server's word to a client whose login it no longer accepts (a command carried a wrong
// password digest); the client's connection handler takes it.
#pragma once

#include "network/Command.h"

class CNotConnectedCommand : public CCommand
{
public:
	CNotConnectedCommand();
	CNotConnectedCommand(uint32_t host, uint16_t port);

	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// An answer of the server: no client may send it.
	bool IsAllowedFrom(int32_t) const override { return false; }
};
