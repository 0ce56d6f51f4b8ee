// A user fetching a stored game ("requestgame"): its creator or an administrator has it.
#pragma once

#include "metaserver/StoredGameRequest.h"

class CRequestGameCommand : public CStoredGameRequest
{
public:
	CRequestGameCommand();
	CRequestGameCommand(const CLobbyGame& game, std::string user, std::string_view password);

	CCommand* Clone(std::string sourceName) const override;

protected:
	// An administrator may have anyone's game.
	bool IsForAdministrators() const override { return true; }
	CCommand* MakeReply(const CLobbyGame& game) const override;
	const char* GetFailureText() const override { return "Failed to collect game "; }
};
