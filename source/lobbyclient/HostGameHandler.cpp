/*
 * Hands an announced game straight to the metaserver screen; the offline flag is only stored for
 * its getter.
 */
#include "lobbyclient/HostGameHandler.h"

#include "lobbyclient/MetaserverScreen.h"
#include "metaserver/MetaserverIds.h"

CHostGameHandler::CHostGameHandler(CMetaserverScreen& owner, bool offline)
	: CMetaserverHandler(HOSTING_HANDLER_ID)
	, m_Owner(owner)
	, m_Offline(offline)
{
}

void CHostGameHandler::OnGameAnnounced(const CLobbyGame& game)
{
	m_Owner.HostAnnouncedGame(game);
}
