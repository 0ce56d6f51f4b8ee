#include "metaserver/RequestStartOwnCommand.h"

#include "metaserver/StartOwnCommand.h"
#include "script/Keywords.h"

CRequestStartOwnCommand::CRequestStartOwnCommand()
	: CStoredGameRequest(KEYWORD_REQUESTSTARTOWN)
{
}

CRequestStartOwnCommand::CRequestStartOwnCommand(const CLobbyGame& game, std::string user, std::string_view password)
	: CStoredGameRequest(KEYWORD_REQUESTSTARTOWN, game, std::move(user), password)
{
}

CCommand* CRequestStartOwnCommand::MakeReply(const CLobbyGame& game) const
{
	return new CStartOwnCommand(game, GetTargetHost(), GetTargetPort());
}

CCommand* CRequestStartOwnCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
