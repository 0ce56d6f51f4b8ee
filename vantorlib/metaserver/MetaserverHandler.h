// A lobby client object that the lobby server's replies reach through its engine id. A reply calls
// the operation of the slot its kind gives (first to fourth), whatever the class registered under the
// id; an operation the class does not take does nothing, and a reply whose id has no handler is dropped.
#pragma once

#include "script/Id.h"

#include <vector>

class CLobbyGame;

class CMetaserverHandler : public CId
{
public:
	using CId::CId;

	// First slot with games: the announced games (gamelist of list type 1), or the stored games of
	// the user (list type 0).
	virtual void OnGameList(const std::vector<CLobbyGame*>& games);
	// Third slot with games: the games a user created (gamelist of list type 2).
	virtual void OnUsersGameList(const std::vector<CLobbyGame*>& games);
	// First slot without arguments: the server no longer accepts this client's login (notconnected).
	virtual void OnConnectionLost();
};

// The handler registered under the id; null when nothing is, or what is there is no reply handler.
CMetaserverHandler* FindMetaserverHandler(const CIdPair& id);
