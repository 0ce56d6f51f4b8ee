#include "metaserver/MetaserverHandler.h"

#include "script/IdRegistry.h"

void CMetaserverHandler::OnGameList(const std::vector<CLobbyGame*>&)
{
}

void CMetaserverHandler::OnUsersGameList(const std::vector<CLobbyGame*>&)
{
}

void CMetaserverHandler::OnConnectionLost()
{
}

CMetaserverHandler* FindMetaserverHandler(const CIdPair& id)
{
	return id.IsNull() ? nullptr : dynamic_cast<CMetaserverHandler*>(FindObjectById(id));
}
