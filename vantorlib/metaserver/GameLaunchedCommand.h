// The lobby server's confirmation that a game was launched ("gamelaunched"); the game-setup screen
// then starts the game.
#pragma once

#include "metaserver/MetaserverReply.h"

class CGameLaunchedCommand : public CMetaserverReply
{
public:
	CGameLaunchedCommand();
	CGameLaunchedCommand(uint32_t host, uint16_t port);

	// Client side: the game-setup screen starts the launched game.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
