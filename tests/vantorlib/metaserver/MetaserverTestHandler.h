// A lobby reply handler for the tests: it records each call with its slot and what it received.
#pragma once

#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverHandler.h"

#include <string>
#include <vector>

// Appends one line of text to calls for each reply and does nothing else, so a test can compare
// what arrived, and in which order, with plain strings. It is found under the id given to the
// constructor.
class CRecordingHandler : public CMetaserverHandler
{
public:
	explicit CRecordingHandler(const CIdPair& id)
		: CMetaserverHandler(id)
	{
	}

	// Each name is followed by a semicolon: games a and b give "first a;b;", and an empty list
	// gives "first " with its trailing space.
	void OnGameList(const std::vector<CLobbyGame*>& games) override { calls.push_back("first " + Names(games)); }
	void OnUsersGameList(const std::vector<CLobbyGame*>& games) override { calls.push_back("third " + Names(games)); }
	void OnGameAnnounced(const CLobbyGame& game) override { calls.push_back("announced " + game.GetName()); }
	void StartLaunchedGame() override { calls.push_back("launched"); }
	void OnStartOwnGame(const CLobbyGame& game) override { calls.push_back("start own " + game.GetName()); }
	void OnGameSent(const CLobbyGame& game) override { calls.push_back("sent " + game.GetName()); }
	void OnConnectionLost() override { calls.push_back("connection lost"); }
	void OnLoginResponse(int result, uint32_t userId, int userType, int retrySeconds) override
	{
		// The wait is added only above zero: result 1, user 7, type 0 and 30 seconds give "login 1
		// 7 0 wait 30".
		calls.push_back("login " + std::to_string(result) + " " + std::to_string(userId) + " " + std::to_string(userType)
			+ (retrySeconds > 0 ? " wait " + std::to_string(retrySeconds) : std::string()));
	}
	void OnUserList(const std::vector<const CLobbyUserInfo*>& users) override
	{
		std::string names;
		for (const CLobbyUserInfo* user : users)
			names += user->GetName() + ";";
		calls.push_back("users " + names);
	}
	void OnUserFound(const CLobbyUserInfo& user) override { calls.push_back("found " + user.GetName()); }

	// Grows until the test clears it, as is needed between the cases of a table.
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
