// A stored game fetched from the lobby server ("sendgame"): the game's record with its saved game,
// packed.
#pragma once

#include "metaserver/LobbyGameReply.h"

class CSendGameCommand : public CLobbyGameReply
{
public:
	CSendGameCommand();
	CSendGameCommand(const CLobbyGame& game, uint32_t host, uint16_t port);

	// Client side: the user's games receiver's fourth slot gets the game.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
