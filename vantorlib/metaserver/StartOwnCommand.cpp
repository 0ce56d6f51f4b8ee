#include "metaserver/StartOwnCommand.h"

#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CStartOwnCommand::CStartOwnCommand()
	: CLobbyGameReply(KEYWORD_STARTOWN, CLobbyGame(), 0, 0)
{
}

CStartOwnCommand::CStartOwnCommand(const CLobbyGame& game, uint32_t host, uint16_t port)
	: CLobbyGameReply(KEYWORD_STARTOWN, game, host, port)
{
}

void CStartOwnCommand::Execute()
{
	if (CMetaserverHandler* handler = FindMetaserverHandler(STORED_GAMES_HANDLER_ID))
		handler->OnStartOwnGame(GetGame());
}

CCommand* CStartOwnCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
