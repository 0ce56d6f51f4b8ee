#include "metaserver/NotConnectedCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CNotConnectedCommand::CNotConnectedCommand()
	: CMetaserverReply(KEYWORD_NOTCONNECTED, 0, 0)
{
}

CNotConnectedCommand::CNotConnectedCommand(uint32_t host, uint16_t port)
	: CMetaserverReply(KEYWORD_NOTCONNECTED, host, port)
{
}

void CNotConnectedCommand::Execute()
{
	if (CMetaserverHandler* handler = FindMetaserverHandler(CONNECTION_HANDLER_ID))
		handler->OnConnectionLost();
}

CCommand* CNotConnectedCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
