// The command that pauses every machine of the session, or lets the game go on, in a player's name.
#pragma once

#include "gamestate/PauseRequest.h"
#include "network/Command.h"

#include <string>

class CPlayerInfo;

class CPauseGameCommand : public CCommand
{
public:
	CPauseGameCommand();
	// A request in the player's name to pause (for the cause, naming the player the game pauses for) or to go on. The
	// command carries the state it asks for, so that two players who both lift a pause never pause the game again.
	CPauseGameCommand(const CPlayerInfo& player, bool pause, SPauseRequest::ECause cause = SPauseRequest::CAUSE_PLAYER,
		const std::string& subject = std::string());
	CPauseGameCommand(const CPauseGameCommand& other) = default;

	// After the base keys: "name", "value" (a forced pause, which no machine asks for: always no) and "option" (yes:
	// pause, no: go on); a pause the game makes for a player adds "type" (the cause) and "who" (that player).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The cause is one the game knows, and the command asks for no forced pause: a machine pauses itself for good only
	// when it loses its host, which no command tells.
	bool IsValid() const override;
	// A machine pauses only in the name of its own player (the player the name finds plays on that machine). Pauses
	// for a lagging or a lost player are the host's rule alone; a machine pauses for its own game's mismatch only,
	// naming its own player. A lift runs when the host's state lets that player lift the pause (its hold).
	bool IsAllowedFrom(int32_t machine) const override;

	const SPauseRequest& GetRequest() const { return m_Request; }
	const std::string& GetPlayerName() const { return m_Request.playerName; }

private:
	SPauseRequest m_Request;
	// What the command read for "value": a forced pause asked for over the wire, which makes the command invalid.
	bool m_Forced = false;
};
