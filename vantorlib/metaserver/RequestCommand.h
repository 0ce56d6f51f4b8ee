// A logged-in client asking the lobby server for a list ("request"): the channels, the announced
// games, all users, his stored games, the announced games he plays in, or the ladder's best.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

class CMetaserverUser;

// What a request asks for.
enum ERequestType : int32_t
{
	REQUEST_CHANNELS = 1,
	REQUEST_ANNOUNCED_GAMES = 2,
	REQUEST_ALL_USERS = 3,
	REQUEST_STORED_GAMES = 4,
	REQUEST_GAMES_PLAYED = 5,
	REQUEST_LADDER = 6,
};

class CRequestCommand : public CMetaserverCommand
{
public:
	// The ladder answer holds at most this many users.
	static constexpr int32_t LADDER_LENGTH = 20;

	CRequestCommand();
	CRequestCommand(int32_t type, std::string user, std::string_view password);

	// The user fields, then "type"; "handler" is read and ignored.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user gets the list asked for; a failed query answers nothing.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	void SendChannels() const;
	void SendAnnouncedGames() const;
	void SendAllUsers() const;
	void SendStoredGames() const;
	void SendGamesPlayed(const CMetaserverUser& user) const;
	void SendLadder() const;

	int32_t m_Type = 0;
};
