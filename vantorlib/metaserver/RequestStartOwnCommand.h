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
	// Only the creator starts his game.
	bool IsForAdministrators() const override { return false; }
	CCommand* MakeReply(const CLobbyGame& game) const override;
	const char* GetFailureText() const override { return "Failed to start own game "; }
};
