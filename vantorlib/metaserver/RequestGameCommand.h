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
	// The game's creator or an administrator.
	bool MayHave(const std::string& creator) const override;
	CCommand* MakeReply(const CLobbyGame& game) const override;
	const char* GetFailureText() const override { return "Failed to collect game "; }
};
