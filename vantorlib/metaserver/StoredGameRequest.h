// The base of a user's requests for a stored game by its id: the server answers with the game's record
// and its saved game, packed, when he may have it and the saved game is sound.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <memory>
#include <string>
#include <string_view>

class CLobbyGame;

class CStoredGameRequest : public CMetaserverCommand
{
public:
	CStoredGameRequest(const CStoredGameRequest& other);
	~CStoredGameRequest() override;

	// The user fields, then "game".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user's answer, when he may have the game. An id without a saved game is
	// answered with the game alone. The saved game is sent as it is stored, packed; one too large for an
	// answer, or beyond what the user and the server may send now (every fetch costs them at least
	// 64 KiB, so that a small game too is fetched at a bounded rate), is logged and not answered, unread,
	// as are one that is no base64 text or no packed game, and a failure of the database.
	void Execute() override;

	// Only the game's id counts.
	const CLobbyGame& GetGame() const { return *m_Game; }

protected:
	explicit CStoredGameRequest(int type);
	// Holds a copy of the game.
	CStoredGameRequest(int type, const CLobbyGame& game, std::string user, std::string_view password);

	// Whether the checked sender may have the game of that creator.
	virtual bool MayHave(const std::string& creator) const = 0;
	// The answer carrying the game.
	virtual CCommand* MakeReply(const CLobbyGame& game) const = 0;
	// What the log says after the user's name when the database fails.
	virtual const char* GetFailureText() const = 0;

private:
	// The game of the id with its saved game; null when it is not to be answered.
	std::unique_ptr<CLobbyGame> ReadStoredGame() const;

	std::unique_ptr<CLobbyGame> m_Game;
};
