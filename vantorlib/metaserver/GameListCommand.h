// The lobby server's answer with a list of games ("gamelist"): the announced games, a user's stored
// games or the games a user created, delivered to the lobby client's receiver of that kind of list.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLobbyGame;

// What a game list holds, and so which receiver takes it.
enum EGameListType : int32_t
{
	GAME_LIST_STORED = 0,
	GAME_LIST_ANNOUNCED = 1,
	GAME_LIST_USERS_GAMES = 2,
};

class CGameListCommand : public CMetaserverReply
{
public:
	// A list of announced games that owns nothing.
	CGameListCommand();
	// An owning list takes the records over; one that does not owns only the pointers, whose records
	// must outlive the command.
	CGameListCommand(uint32_t host, uint16_t port, const std::vector<CLobbyGame*>& games, bool owning, int32_t listType);
	// An owning list copies its records; one that does not shares them.
	CGameListCommand(const CGameListCommand& other);
	~CGameListCommand() override;

	// The base members, then "gamelist" (only when not empty) and "type".
	void WriteMembers(CScriptWriter& writer) const override;
	// A read "gamelist" gives records the command owns.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the games to the receiver of the list type.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::vector<CLobbyGame*>& GetGames() const { return m_Games; }
	int32_t GetListType() const { return m_ListType; }
	bool IsOwning() const { return m_Owning; }

private:
	std::vector<CLobbyGame*> m_Games;
	std::vector<std::unique_ptr<CLobbyGame>> m_OwnedGames;
	int32_t m_ListType = GAME_LIST_ANNOUNCED;
	bool m_Owning = false;
};
