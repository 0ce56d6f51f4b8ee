// A host telling the lobby server where his game stands ("updategamestatus"): new, running, finished,
// saved. A finished game's result enters the ladder: its players' counts at once, their scores when
// the server works off its ladder queue.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLadderCalculator;
class CMetaserverDatabase;

class CUpdateGameStatusCommand : public CMetaserverCommand
{
public:
	CUpdateGameStatusCommand();
	// The status is one of ELobbyGameStatus; the drawers are the user names of the players who drew.
	CUpdateGameStatusCommand(uint8_t status, int32_t gameId, std::string winner, std::vector<std::string> drawers, std::string user,
		std::string_view password);

	// The user fields, "status", "identity" (the game's id, after the command's own identity under the
	// same key), "winner" and "userslist" (only when someone drew).
	void WriteMembers(CScriptWriter& writer) const override;
	// "status" is one digit; every "identity" read is the game's id.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side, for the checked user's own created game only: its row and its listing take the new
	// status. A finished game keeps its status: its result is counted once, when it finishes, together
	// with the status in one transaction, and its scoring is queued. Nothing is answered.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	uint8_t GetStatus() const { return m_Status; }
	int32_t GetGameId() const { return m_GameId; }
	const std::string& GetWinner() const { return m_Winner; }
	const std::vector<std::string>& GetDrawers() const { return m_Drawers; }

private:
	// Whether the game is the sender's and not finished, and the status follows its course; when not, the
	// reason is logged. The status its row takes goes to stored: a game never launched stays open ("created")
	// when it is reported new. Throws CDatabaseException.
	bool IsChangeable(CMetaserverDatabase& database, std::string& stored) const;
	// Counts the finished game for each of its players, whose ladder row is made when he has none:
	// the winner won, a drawer drew, everyone else lost. The calculator of their scores.
	std::unique_ptr<CLadderCalculator> EnterLadderResult(CMetaserverDatabase& database) const;

	uint8_t m_Status = 0;
	int32_t m_GameId = 0;
	std::string m_Winner;
	std::vector<std::string> m_Drawers;
};
