// A lobby client object that the lobby server's replies reach through its engine id. A reply calls
// the operation of the slot its kind gives (first to fourth), whatever the class registered under the
// id; an operation the class does not take does nothing, and a reply whose id has no handler is dropped.
#pragma once

#include "script/Id.h"

#include <cstdint>
#include <string>
#include <vector>

class CChatLine;
class CLobbyGame;
class CLobbyUserInfo;
class CMetaserverChannel;

class CMetaserverHandler : public CId
{
public:
	using CId::CId;

	// First slot with games: the announced games (gamelist of list type 1), or the stored games of
	// the user (list type 0).
	virtual void OnGameList(const std::vector<CLobbyGame*>& games);
	// Third slot with games: the games a user created (gamelist of list type 2).
	virtual void OnUsersGameList(const std::vector<CLobbyGame*>& games);
	// First slot of the hosting handler: the server listed the game announced (announcedone).
	virtual void OnGameAnnounced(const CLobbyGame& game);
	// First slot of the game-setup screen: the lobby game was launched (gamelaunched).
	virtual void StartLaunchedGame();
	// Second slot of the stored games receiver: a stored game of the user's own to start (startown).
	virtual void OnStartOwnGame(const CLobbyGame& game);
	// Fourth slot of the user's games receiver: a stored game fetched (sendgame).
	virtual void OnGameSent(const CLobbyGame& game);
	// First slot without arguments: the server no longer accepts this client's login (notconnected).
	virtual void OnConnectionLost();
	// Second slot of the connection handler: the message of the day after a login (motd).
	virtual void OnMessageOfTheDay(const std::string& text);
	// First slot of a login handler: the answer to a login (loginresponce), with the seconds to wait
	// before trying again when the answer names them.
	virtual void OnLoginResponse(int result, uint32_t userId, int userType, int retrySeconds);
	// Of a login handler, before the answer to a login that succeeded: the device key to show at the next.
	virtual void OnDeviceKey(const std::string& key);
	// First slot of the channel handler: the server's channels (channellistreply).
	virtual void OnChannelList(const std::vector<const CMetaserverChannel*>& channels);
	// Second slot of the channel handler: the members of the channel joined (channeluserlist).
	virtual void OnJoinedChannel(const std::vector<std::string>& users, const std::string& channel);
	// Third slot of the channel handler: a user joined or left a channel (chatuserschange).
	virtual void OnChannelUserChanged(const std::string& user, const std::string& channel, bool joined);
	// First slot of the chat window: a line to show (distributechat).
	virtual void OnChatLine(const CChatLine& line, bool flag);
	// First slot of a user list receiver: the users or the ladder (alluserlist).
	virtual void OnUserList(const std::vector<const CLobbyUserInfo*>& users);
	// Second slot of a user list receiver: one user looked up or banned (finduserresponce).
	virtual void OnUserFound(const CLobbyUserInfo& user);
};

// The handler registered under the id; null when nothing is, or what is there is no reply handler.
CMetaserverHandler* FindMetaserverHandler(const CIdPair& id);
