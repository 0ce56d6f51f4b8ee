/*
 * Starts a created game on behalf of its creator. Execute checks the user, his allowance of
 * starts, the ownership and the finished state, then takes one of two paths depending on whether
 * the database serves the default game, and confirms the launch. Both paths set the status and
 * charge the game before they look for it among the listed games, so a game no longer listed is
 * still marked as started. The saved game stays compressed in the command and is stored as Base64
 * text.
 */
#include "metaserver/LaunchCommand.h"

#include "core/ByteBuffer.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/GameLaunchedCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "network/BufferCompression.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

namespace
{
	// The game's players who are logged in, each once, in the order they joined.
	std::vector<CMetaserverUser*> LaunchedPlayers(const CLobbyGame& game, const CMetaserverApplication& application)
	{
		std::vector<CMetaserverUser*> players;
		for (const std::string& name : game.GetUsers())
		{
			CMetaserverUser* player = application.FindUser(name);
			// Names of users who are not logged in give null and are skipped. A name listed twice
			// must not count its player's start twice.
			if (player != nullptr && std::find(players.begin(), players.end(), player) == players.end())
				players.push_back(player);
		}
		return players;
	}

	// One step of a launch that a database failure does not end by itself: the failure is logged with
	// the lines given, and the answer is false.
	bool RunLaunchStep(const std::function<void()>& step, std::initializer_list<std::string> failureLines)
	{
		// Only database failures are caught. They do not reach the handler in Execute, so a caller
		// that must stop has to act on the false answer.
		try
		{
			step();
			return true;
		}
		catch (const CDatabaseException&)
		{
			for (const std::string& line : failureLines)
				LogMetaserverFailure(__LINE__, line);
			return false;
		}
	}
}

CLaunchCommand::CLaunchCommand()
	: CLaunchCommand(KEYWORD_LAUNCH)
{
}

// Lets a derived command use its own keyword while it keeps the members and checks of this class.
CLaunchCommand::CLaunchCommand(int type)
	: CMetaserverCommand(type)
{
}

CLaunchCommand::CLaunchCommand(int32_t gameId, const CByteBuffer* savedGame, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_LAUNCH, std::move(user), password)
	, m_GameId(gameId)
{
	if (savedGame == nullptr)
		return;
	// The buffer is packed on the side first, so a failed compression leaves the member null and
	// not half filled.
	auto packed = std::make_unique<CByteBuffer>();
	if (CompressBuffer(*savedGame, *packed))
		m_SavedGame = std::move(packed);
	else
		LogMetaserverFailure(__LINE__, "The saved game of game " + std::to_string(gameId) + " cannot be packed: it is launched without it");
}

// The packed game is duplicated, so the copy and the original each own a buffer.
CLaunchCommand::CLaunchCommand(const CLaunchCommand& other)
	: CMetaserverCommand(other)
	, m_SavedGame(other.m_SavedGame ? std::make_unique<CByteBuffer>(*other.m_SavedGame) : nullptr)
	, m_GameId(other.m_GameId)
{
}

CLaunchCommand::~CLaunchCommand() = default;

void CLaunchCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	if (m_SavedGame)
		writer.WriteByteBuffer(KEYWORD_GAME, *m_SavedGame);
	writer.WriteInt(KEYWORD_IDENTITY, m_GameId);
}

void CLaunchCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GAME:
		// A fresh buffer is made for each key read, so a later saved game replaces an earlier one.
		m_SavedGame = std::make_unique<CByteBuffer>();
		reader.ReadByteBuffer(*m_SavedGame);
		break;
	case KEYWORD_IDENTITY:
		reader.ReadInt(m_GameId);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CLaunchCommand::Execute()
{
	const CMetaserverUser* user = FindCheckedUser();
	CMetaserverApplication& application = *FindMetaserverApplication();
	// The start is taken only for a checked user and before any query made here, so a refused
	// start does not reach the database.
	if (user == nullptr || !application.TakeGameStart(*user))
		return;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		// The order matters: IsFinishedGame reads the game's row without testing that there is
		// one, and IsOwnGame has just made sure of it.
		if (!IsOwnGame(database, "launch") || IsFinishedGame(database))
			return;
		// Only the default game's path can hold back the confirmation without an exception.
		// LaunchGame returns nothing, so the host is answered even when his listed game was not
		// found.
		if (!database.IsDefaultGame())
			LaunchGame(database, application);
		else if (!LaunchDefaultGame(database, application))
			return;
	}
	catch (const CDatabaseException& failure)
	{
		// Failures not handled by a single step end here, and the return keeps the confirmation
		// from being sent.
		LogMetaserverFailure(__LINE__, "Failed to store game, game not launched.");
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		return;
	}
	PostReply(new CGameLaunchedCommand(GetTargetHost(), GetTargetPort()));
}

bool CLaunchCommand::IsOwnGame(CMetaserverDatabase& database, const char* action) const
{
	const CQueryResult row = database.Query(STATEMENT_CREATED_GAME_BY_ID, {m_GameId});
	// The creator in the row is compared with the verified user name, not with anything else the
	// command carries.
	if (!row.GetRows().empty() && row.GetCell(0, 2) == GetVerifiedUser())
		return true;
	LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " may not " + action + " game " + std::to_string(m_GameId) + ": he did not create it");
	return false;
}

bool CLaunchCommand::IsFinishedGame(CMetaserverDatabase& database) const
{
	if (database.Query(STATEMENT_CREATED_GAME_BY_ID, {m_GameId}).GetCell(0, 3) != LobbyGameStatusName(LOBBY_GAME_FINNISHED))
		return false;
	LogMetaserverFailure(__LINE__, "Game " + std::to_string(m_GameId) + " is finished: it is not launched again");
	return true;
}

bool CLaunchCommand::StoreSavedGame(CMetaserverDatabase& database, bool replace) const
{
	// The command must carry a saved game when this is called. The size counted is that of the
	// text, which is larger than the packed bytes: 3000 bytes become 4000 characters.
	const std::string text = m_SavedGame->ToBase64();
	const int64_t size = static_cast<int64_t>(text.size());
	const int64_t megabytes = FindMetaserverApplication()->GetMaxStoredMegabytes();
	const int64_t others = std::atoll(database.Query(STATEMENT_STORED_BYTES_OF, {GetVerifiedUser(), m_GameId}).GetCell(0, 0).c_str());
	// The sum is done in 64 bits, so a limit of 2048 megabytes does not overflow. With a limit of
	// 5, which is 5242880 bytes, a total of exactly that still fits and one byte more is refused.
	if (others + size > megabytes * 1024 * 1024)
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " may keep no more stored games: the saved game of game " + std::to_string(m_GameId) + " is not stored");
		PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), StoredSavesRefusal(megabytes), true));
		return false;
	}
	// Text, size and charge are written in one transaction, since the limit above relies on sizes
	// that match what is stored. The two statements for the text take their parameters in opposite
	// order.
	database.RunTransaction([&] {
		if (replace)
			database.Query(STATEMENT_REPLACE_STORED_GAME, {text, m_GameId});
		else
			database.Query(STATEMENT_STORE_GAME, {m_GameId, text});
		database.Query(STATEMENT_STORE_GAME_SIZE, {size, m_GameId});
		// The bytes are charged to whoever stored them, whoever the game is handed to later.
		database.Query(STATEMENT_CHARGE_STORED_GAME, {m_GameId, GetVerifiedUser()});
	});
	return true;
}

void CLaunchCommand::ChargeKeptGame(CMetaserverDatabase& database) const
{
	// A launched game counts among the games its launcher keeps, whoever announced it or takes it later.
	database.Query(STATEMENT_CHARGE_KEPT_GAME, {m_GameId, GetVerifiedUser()});
}

CLobbyGame* CLaunchCommand::FindLaunchedGame(const CMetaserverApplication& application) const
{
	// Games are found by their creator's name, so the id is compared as well: he may be listing a
	// different game from the one he launches.
	CLobbyGame* game = application.FindGame(GetVerifiedUser());
	return game != nullptr && game->GetIdentity() == m_GameId ? game : nullptr;
}

bool CLaunchCommand::LaunchDefaultGame(CMetaserverDatabase& database, const CMetaserverApplication& application) const
{
	// The answer is ignored on purpose of the launch going on: a saved game beyond the limit is
	// left out, while a database failure still ends the launch.
	if (m_SavedGame)
		StoreSavedGame(database, false);
	// A running game is no unstarted one: its creator's logout keeps it and its saved game.
	database.Query(STATEMENT_SET_CREATED_GAME_STATUS, {"RUNNING_LOBBY", m_GameId});
	ChargeKeptGame(database);
	// The old players are cleared before the present ones are stored below. If that fails, it is
	// logged and the launch continues.
	RunLaunchStep([&] { database.Query(STATEMENT_DELETE_GAME_PLAYERS, {m_GameId}); },
		{"Failed to remove users from game.", database.GetStatementText(STATEMENT_DELETE_GAME_PLAYERS)});
	const CLobbyGame* game = FindLaunchedGame(application);
	// Without a listed game there are no players to store, yet the launch counts as done and is
	// confirmed.
	if (game == nullptr)
		return true;
	for (const CMetaserverUser* player : LaunchedPlayers(*game, application))
	{
		// The first player whose ladder step fails ends the launch; those after him are not
		// stored.
		if (!StorePlayer(database, *player, game->IsLadder()))
			return false;
	}
	return true;
}

bool CLaunchCommand::StorePlayer(CMetaserverDatabase& database, const CMetaserverUser& player, bool ladder) const
{
	const int32_t user = player.GetId();
	// A failed insert is taken to mean that the player is already stored, so its answer is ignored
	// and his ladder start is still counted.
	RunLaunchStep([&] { database.Query(STATEMENT_INSERT_GAME_PLAYER, {user, m_GameId}); }, {"Failed to store user in game. User allready in."});
	if (!ladder)
		return true;
	// Declared outside the step so that the result is still there after the lambda has run.
	CQueryResult row;
	if (!RunLaunchStep([&] { row = database.Query(STATEMENT_LADDER_ROW, {user}); },
			{"Failed to access ladder_table", "Query: " + database.GetStatementText(STATEMENT_LADDER_ROW)}))
		return false;
	if (!row.GetRows().empty())
	{
		return RunLaunchStep([&] { database.Query(STATEMENT_COUNT_LADDER_STARTED, {user}); },
			{"Failed to enter user " + player.GetName() + " in game " + std::to_string(m_GameId)});
	}
	// A player's first ladder game creates his row, with this start already counted as 1 and a
	// score of 1000.
	return RunLaunchStep([&] { database.Query(STATEMENT_INSERT_LADDER, {user, 1, 0, 0, 0, 0, 1000.0}); }, {"Failed to access ladder_table"});
}

void CLaunchCommand::LaunchGame(CMetaserverDatabase& database, CMetaserverApplication& application) const
{
	database.Query(STATEMENT_SET_CREATED_GAME_STATUS, {"RUNNING", m_GameId});
	ChargeKeptGame(database);
	const CLobbyGame* game = FindLaunchedGame(application);
	if (game == nullptr)
	{
		// The status and the charge set above stay; only the counts of the players and the
		// unlisting are left out.
		LogMetaserverFailure(__LINE__, "failed to find launched game " + std::to_string(m_GameId));
		return;
	}
	for (const CMetaserverUser* player : LaunchedPlayers(*game, application))
	{
		// The host's start and the other players' joins go to separate counters, so each player is
		// counted in one of them.
		const bool host = player->GetName() == GetVerifiedUser();
		database.Query(host ? STATEMENT_COUNT_GAME_USER_STARTED : STATEMENT_COUNT_GAME_USER_JOINED, {player->GetId()});
	}
	// This comes last because the game was found in that list; its pointer must not be used
	// afterwards.
	application.RemoveGamesOf(GetVerifiedUser());
}

CCommand* CLaunchCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
