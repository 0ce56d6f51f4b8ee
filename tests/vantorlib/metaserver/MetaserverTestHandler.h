// A lobby reply handler for the tests: it records each call with its slot and what it received.
#pragma once

#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverHandler.h"

#include <string>
#include <vector>

class CRecordingHandler : public CMetaserverHandler
{
public:
	explicit CRecordingHandler(const CIdPair& id)
		: CMetaserverHandler(id)
	{
	}

	void OnGameList(const std::vector<CLobbyGame*>& games) override { calls.push_back("first " + Names(games)); }
	void OnUsersGameList(const std::vector<CLobbyGame*>& games) override { calls.push_back("third " + Names(games)); }
	void OnConnectionLost() override { calls.push_back("connection lost"); }

	std::vector<std::string> calls;

private:
	static std::string Names(const std::vector<CLobbyGame*>& games)
	{
		std::string names;
		for (const CLobbyGame* game : games)
			names += game->GetName() + ";";
		return names;
	}
};
