/*
 * Passes a lost connection on to the metaserver screen, which reacts to it; no other state is
 * kept.
 */
#include "lobbyclient/ConnectionLostHandler.h"

#include "lobbyclient/MetaserverScreen.h"
#include "metaserver/MetaserverIds.h"

CConnectionLostHandler::CConnectionLostHandler(CMetaserverScreen& owner)
	: CMetaserverHandler(CONNECTION_HANDLER_ID)
	, m_Owner(owner)
{
}

void CConnectionLostHandler::OnConnectionLost()
{
	m_Owner.OnConnectionLost();
}
