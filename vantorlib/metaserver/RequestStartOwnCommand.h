// A user asking for a stored game of his own to start and host it ("requeststartown"): only the
// game's creator has it.
#pragma once

#include "metaserver/StoredGameRequest.h"

class CRequestStartOwnCommand : public CStoredGameRequest
{
public:
	CRequestStartOwnCommand();
	CRequestStartOwnCommand(const CLobbyGame& game, std::string user, std::string_view password);

	CCommand* Clone(std::string sourceName) const override;

protected:
	// The game's creator only.
	bool MayHave(const std::string& creator) const override;
	CCommand* MakeReply(const CLobbyGame& game) const override;
	const char* GetFailureText() const override { return "Failed to start own game "; }
};
