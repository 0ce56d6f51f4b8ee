#include "metaserver/RequestGameCommand.h"

#include "metaserver/SendGameCommand.h"
#include "script/Keywords.h"

CRequestGameCommand::CRequestGameCommand()
	: CStoredGameRequest(KEYWORD_REQUESTGAME)
{
}

CRequestGameCommand::CRequestGameCommand(const CLobbyGame& game, std::string user, std::string_view password)
	: CStoredGameRequest(KEYWORD_REQUESTGAME, game, std::move(user), password)
{
}

CCommand* CRequestGameCommand::MakeReply(const CLobbyGame& game) const
{
	return new CSendGameCommand(game, GetTargetHost(), GetTargetPort());
}

CCommand* CRequestGameCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
