// The host starting his listed game ("launch"): the server keeps the game's saved game when it comes
// with one, records the start and its players (and their ladder rows for a ladder game) and confirms.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CByteBuffer;
class CLobbyGame;
class CMetaserverApplication;
class CMetaserverDatabase;
class CMetaserverUser;

class CLaunchCommand : public CMetaserverCommand
{
public:
	CLaunchCommand();
	// The saved game is packed into the command; without one (or when it cannot be packed) the
	// command carries none.
	CLaunchCommand(int32_t gameId, const CByteBuffer* savedGame, std::string user, std::string_view password);
	CLaunchCommand(const CLaunchCommand& other);
	~CLaunchCommand() override;

	// The user fields, "game" (the packed saved game, when there is one), then "identity" (the game's
	// id), which comes after the command's own identity under the same key.
	void WriteMembers(CScriptWriter& writer) const override;
	// Every "identity" read is the game's id: the last one counts, and the command's identity stays 0.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side, for the checked user's own created game only; see LaunchDefaultGame and LaunchGame.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	int32_t GetGameId() const { return m_GameId; }
	// The packed saved game; null when the command carries none.
	const CByteBuffer* GetSavedGame() const { return m_SavedGame.get(); }

protected:
	explicit CLaunchCommand(int type);
	// The sender's created game of that id is in the database: a game of another creator, or none,
	// is logged. Throws CDatabaseException.
	bool IsOwnGame(CMetaserverDatabase& database, const char* action) const;
	// The packed saved game stored under the game's id, with its size; replace: only over a game stored there
	// already. A saved game that would take the sender's stored games beyond what he may keep is not stored:
	// it is logged, he is told, and the answer is false. Throws CDatabaseException.
	bool StoreSavedGame(CMetaserverDatabase& database, bool replace) const;

private:
	// A finished game is never launched again: its start and its result were counted once. Logged. Throws
	// CDatabaseException.
	bool IsFinishedGame(CMetaserverDatabase& database) const;
	// The default game keeps the saved game (unless it is beyond what the host may keep: the game is then
	// launched without it), marks the game running in the lobby, stores its players and counts the start
	// in the ladder; the game stays listed. False when it stopped without a reply.
	bool LaunchDefaultGame(CMetaserverDatabase& database, const CMetaserverApplication& application) const;
	// Another game marks the game running, counts the start of the host and each player, and unlists it.
	void LaunchGame(CMetaserverDatabase& database, CMetaserverApplication& application) const;
	// The game counts for the sender among the games he keeps. Throws CDatabaseException.
	void ChargeKeptGame(CMetaserverDatabase& database) const;
	// The sender's listed game of this id; null when he lists another or none.
	CLobbyGame* FindLaunchedGame(const CMetaserverApplication& application) const;
	// False when a failure stopped the launch.
	bool StorePlayer(CMetaserverDatabase& database, const CMetaserverUser& player, bool ladder) const;

	std::unique_ptr<CByteBuffer> m_SavedGame;
	int32_t m_GameId = 0;
};
