/*
 * Supplies empty bodies for the reply operations and finds the handler an id stands for. A lobby
 * client class overrides the operations it wants, and the others end in these bodies without
 * effect. A further operation that is not pure virtual needs a body here as well.
 */
#include "metaserver/MetaserverHandler.h"

#include "script/IdRegistry.h"

void CMetaserverHandler::OnGameList(const std::vector<CLobbyGame*>&)
{
}

void CMetaserverHandler::OnUsersGameList(const std::vector<CLobbyGame*>&)
{
}

void CMetaserverHandler::OnGameAnnounced(const CLobbyGame&)
{
}

void CMetaserverHandler::StartLaunchedGame()
{
}

void CMetaserverHandler::OnStartOwnGame(const CLobbyGame&)
{
}

void CMetaserverHandler::OnGameSent(const CLobbyGame&)
{
}

void CMetaserverHandler::OnConnectionLost()
{
}

void CMetaserverHandler::OnMessageOfTheDay(const std::string&)
{
}

void CMetaserverHandler::OnDeviceKey(const std::string&)
{
}

void CMetaserverHandler::OnLoginResponse(int, uint32_t, int, int)
{
}

void CMetaserverHandler::OnChannelList(const std::vector<const CMetaserverChannel*>&)
{
}

void CMetaserverHandler::OnJoinedChannel(const std::vector<std::string>&, const std::string&)
{
}

void CMetaserverHandler::OnChannelUserChanged(const std::string&, const std::string&, bool)
{
}

void CMetaserverHandler::OnChatLine(const CChatLine&, bool)
{
}

void CMetaserverHandler::OnUserList(const std::vector<const CLobbyUserInfo*>&)
{
}

void CMetaserverHandler::OnUserFound(const CLobbyUserInfo&)
{
}

CMetaserverHandler* FindMetaserverHandler(const CIdPair& id)
{
	// A null id is answered without a lookup. The cast yields null both for no object and for an
	// object of another class, so callers need only one test.
	return id.IsNull() ? nullptr : dynamic_cast<CMetaserverHandler*>(FindObjectById(id));
}
