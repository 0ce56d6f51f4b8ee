#include "metaserver/NotConnectedCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CNotConnectedCommand::CNotConnectedCommand()
	: CCommand(KEYWORD_NOTCONNECTED, 0, 0, true)
{
}

CNotConnectedCommand::CNotConnectedCommand(uint32_t host, uint16_t port)
	: CCommand(KEYWORD_NOTCONNECTED, host, port, true)
{
}

void CNotConnectedCommand::Execute()
{
	if (CMetaserverHandler* handler = FindMetaserverHandler(CONNECTION_HANDLER_ID))
		handler->OnConnectionLost();
}

CCommand* CNotConnectedCommand::Clone(std::string sourceName) const
{
	auto* clone = new CNotConnectedCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}
