/*
 * Carries a user's credentials to the server, where running the user check is the whole effect of
 * the command and its result is not used.
 */
#include "metaserver/KeepAliveCommand.h"

#include "script/Keywords.h"

CKeepAliveCommand::CKeepAliveCommand()
	: CMetaserverCommand(KEYWORD_KEEPALIVE)
{
}

CKeepAliveCommand::CKeepAliveCommand(std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_KEEPALIVE, std::move(user), password)
{
}

void CKeepAliveCommand::Execute()
{
	CheckUser();
}

CCommand* CKeepAliveCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
