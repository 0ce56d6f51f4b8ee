/*
 * Tells the client to start its launched game; the command adds no members of its own, so its
 * keyword is the whole message.
 */
#include "metaserver/GameLaunchedCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CGameLaunchedCommand::CGameLaunchedCommand()
	: CMetaserverReply(KEYWORD_GAMELAUNCHED, 0, 0)
{
}

CGameLaunchedCommand::CGameLaunchedCommand(uint32_t host, uint16_t port)
	: CMetaserverReply(KEYWORD_GAMELAUNCHED, host, port)
{
}

void CGameLaunchedCommand::Execute()
{
	// Does nothing when no handler is found under that id.
	if (CMetaserverHandler* handler = FindMetaserverHandler(GAME_LAUNCHED_HANDLER_ID))
		handler->StartLaunchedGame();
}

CCommand* CGameLaunchedCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
