// A player offering a game on the lobby server ("announce"): the server lists it under his name and,
// when it is to be registered, stores it among the created games and confirms it with its id.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLobbyGame;
class CMetaserverDatabase;

class CAnnounceCommand : public CMetaserverCommand
{
public:
	CAnnounceCommand();
	// Holds a copy of the game; register: store it in the database and confirm it.
	CAnnounceCommand(const CLobbyGame& game, bool registered, std::string user, std::string_view password);
	// A copy shares the game.
	CAnnounceCommand(const CAnnounceCommand& other);
	~CAnnounceCommand() override;

	// The user fields, "game" and "type".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The most of a user's kept games one announcement removes to make room: a user beyond his bound (one
	// lowered since) comes back within it over a few announcements, never in one long stall.
	static constexpr int32_t MOST_REMOVED_TO_MAKE_ROOM = 2;

	// Server side: the checked user's game is listed under his name, whatever creator it names, at
	// his address and the port of hosted lobby games; he leaves his channel and becomes its first
	// player. A registered game is stored first (its id and the server's UTC time) and confirmed; one
	// beyond the open games a user may have is refused, logged and answered with a server line. One beyond
	// the games he may keep has his oldest games that are neither open nor running make room once it is
	// stored, each named in the log, and he is told; when none of them can, it is refused so.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const CLobbyGame& GetGame() const { return *m_Game; }
	bool IsRegistered() const { return m_Registered; }

private:
	// The game as the server lists it: what the sender may choose, with what the server decides.
	std::unique_ptr<CLobbyGame> ServerGame() const;
	// One of the sender's kept games, removed to make room: its id and name.
	struct SLeftGame
	{
		int32_t id = 0;
		std::string name;
	};

	// Whether the sender may open one game more; when not, he is told and it is logged. When he keeps as
	// many games not finished as he may, room lists those of his that go once the game is stored.
	bool MayOpenGame(std::vector<SLeftGame>& room) const;
	// The oldest of the sender's games that count for him, that he still created and that are neither open,
	// running nor finished, as many as make room for one more, at most MOST_REMOVED_TO_MAKE_ROOM; false, with
	// the sender told and the refusal logged, when he keeps as many as he may and none of them can go.
	bool FindRoom(CMetaserverDatabase& database, std::vector<SLeftGame>& room) const;
	// Removes the games with their players and stored games; every one is named in the server's log, and the
	// sender is told in one line.
	void RemoveToMakeRoom(const std::vector<SLeftGame>& room) const;
	// Stores the game, counted for the sender among the games he keeps, and gives it its id; false when the
	// database fails.
	bool Register(CLobbyGame& game) const;

	std::shared_ptr<CLobbyGame> m_Game;
	bool m_Registered = true;
};
