// A player offering a game on the lobby server ("announce"): the server lists it under his name and,
// when it is to be registered, stores it among the created games and confirms it with its id.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <memory>
#include <string>
#include <string_view>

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
	// Server side: the checked user's game is listed under his name, whatever creator it names, at
	// his address and the port of hosted lobby games; he leaves his channel and becomes its first
	// player. A registered game is stored first (its id and the server's UTC time) and confirmed; one
	// beyond the open games a user may have is refused, logged and answered with a server line.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const CLobbyGame& GetGame() const { return *m_Game; }
	bool IsRegistered() const { return m_Registered; }

private:
	// The game as the server lists it: what the sender may choose, with what the server decides.
	std::unique_ptr<CLobbyGame> ServerGame() const;
	// Whether the sender may open one game more; when not, he is told and it is logged. When he keeps as
	// many games not finished as he may, his oldest launched games no longer open go first.
	bool MayOpenGame() const;
	void DeleteOldestLeftGames(CMetaserverDatabase& database) const;
	// Stores the game and gives it its id; false when the database fails.
	bool Register(CLobbyGame& game) const;

	std::shared_ptr<CLobbyGame> m_Game;
	bool m_Registered = true;
};
