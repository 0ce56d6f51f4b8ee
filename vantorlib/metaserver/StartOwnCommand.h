// A stored game of the user's own sent to him to start and host ("startown"): the game's record with its
// saved game, packed.
#pragma once

#include "metaserver/LobbyGameReply.h"

class CStartOwnCommand : public CLobbyGameReply
{
public:
	CStartOwnCommand();
	CStartOwnCommand(const CLobbyGame& game, uint32_t host, uint16_t port);

	// Client side: the stored games receiver's second slot gets the game.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
