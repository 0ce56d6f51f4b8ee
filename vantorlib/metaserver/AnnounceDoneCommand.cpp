/*
 * Brings the server's version of an announced game back to the client and gives it to the handler
 * that takes care of hosting.
 */
#include "metaserver/AnnounceDoneCommand.h"

#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CAnnounceDoneCommand::CAnnounceDoneCommand()
	: CLobbyGameReply(KEYWORD_ANNOUNCEDONE, CLobbyGame(), 0, 0)
{
}

CAnnounceDoneCommand::CAnnounceDoneCommand(const CLobbyGame& game, uint32_t host, uint16_t port)
	: CLobbyGameReply(KEYWORD_ANNOUNCEDONE, game, host, port)
{
}

void CAnnounceDoneCommand::Execute()
{
	// With no such handler installed the confirmation is dropped.
	if (CMetaserverHandler* handler = FindMetaserverHandler(HOSTING_HANDLER_ID))
		handler->OnGameAnnounced(GetGame());
}

CCommand* CAnnounceDoneCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
