#include "metaserver/SendGameCommand.h"

#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CSendGameCommand::CSendGameCommand()
	: CLobbyGameReply(KEYWORD_SENDGAME, CLobbyGame(), 0, 0)
{
}

CSendGameCommand::CSendGameCommand(const CLobbyGame& game, uint32_t host, uint16_t port)
	: CLobbyGameReply(KEYWORD_SENDGAME, game, host, port)
{
}

void CSendGameCommand::Execute()
{
	if (CMetaserverHandler* handler = FindMetaserverHandler(USERS_GAMES_HANDLER_ID))
		handler->OnGameSent(GetGame());
}

CCommand* CSendGameCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
