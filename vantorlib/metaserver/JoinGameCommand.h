// A player entering or leaving a listed game ("joingame"); the game is named by its creator's user
// name. The game's password travels with it for the game's host, which checks it: the server does not.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>
#include <string_view>

class CJoinGameCommand : public CMetaserverCommand
{
public:
	CJoinGameCommand();
	CJoinGameCommand(std::string game, std::string gamePassword, bool join, std::string user, std::string_view password);

	// The user fields, "game", "password" and "type".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user joins the game's players, leaving his channel, or leaves them (the
	// creator leaving marks the game left by him). Nothing is answered.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetGame() const { return m_Game; }
	bool IsJoin() const { return m_Join; }

private:
	std::string m_Game;
	std::string m_GamePassword;
	bool m_Join = true;
};
