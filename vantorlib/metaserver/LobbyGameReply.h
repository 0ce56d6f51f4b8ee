// The base of the lobby server's answers that carry one game to the client that asked: the game
// announced, a stored game to start or a stored game fetched.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <memory>

class CLobbyGame;

class CLobbyGameReply : public CMetaserverReply
{
public:
	// Holds a copy of the game with its players.
	CLobbyGameReply(int type, const CLobbyGame& game, uint32_t host, uint16_t port);
	CLobbyGameReply(const CLobbyGameReply& other);
	~CLobbyGameReply() override;

	// The base members, then "game".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CLobbyGame& GetGame() const { return *m_Game; }

private:
	std::unique_ptr<CLobbyGame> m_Game;
};
