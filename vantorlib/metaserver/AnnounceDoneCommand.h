// The lobby server's confirmation of an announced game ("announcedone"): the game as the server lists
// it, with its id, the host's address and port and the time it was made; the client then hosts it.
#pragma once

#include "metaserver/LobbyGameReply.h"

class CAnnounceDoneCommand : public CLobbyGameReply
{
public:
	CAnnounceDoneCommand();
	CAnnounceDoneCommand(const CLobbyGame& game, uint32_t host, uint16_t port);

	// Client side: the hosting handler's first slot gets the game.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
