/*
 * Takes a creator's report of his game's new state, stores it and, for a finished game, enters the
 * players' results in the ladder. Execute lets IsChangeable judge the report, then sets the status
 * and runs EnterLadderResult in one transaction. Only when that has gone through does it touch the
 * listed game in memory and queue the ladder calculation, so a failed statement leaves both alone.
 */
#include "metaserver/UpdateGameStatusCommand.h"

#include "metaserver/LadderCalculator.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdlib>

namespace
{
	// Runs the statement; a failure is logged with the line given and the statement, and thrown on.
	CQueryResult QueryForGameStatus(CMetaserverDatabase& database, EMetaserverStatement statement,
		const std::vector<CQueryParameter>& values, const std::string& failureLine)
	{
		try
		{
			return database.Query(statement, values);
		}
		catch (const CDatabaseException&)
		{
			LogMetaserverFailure(__LINE__, failureLine);
			LogMetaserverFailure(__LINE__, "Query: " + database.GetStatementText(statement));
			throw;
		}
	}

	// A player's ladder counts of finished, won, drawn and lost games.
	struct SFinishedGameCounts
	{
		int32_t finished = 0;
		int32_t won = 0;
		int32_t draw = 0;
		int32_t lost = 0;
	};

	// The player's counts from his ladder row; a player without one gets a new row and counts from 0.
	SFinishedGameCounts ReadFinishedGameCounts(CMetaserverDatabase& database, int32_t player)
	{
		const std::string failure = "Failed to access ladder_table";
		const CQueryResult row = QueryForGameStatus(database, STATEMENT_LADDER_ROW, {player}, failure);
		if (row.GetRows().empty())
		{
			// The row is made at once, so that the results set later for this player have one to
			// go to. The empty braces then give four zeros.
			QueryForGameStatus(database, STATEMENT_INSERT_LADDER, {player, 1, 0, 0, 0, 0, 1000.0}, failure);
			return {};
		}
		const auto number = [&row](int column) { return std::atoi(row.GetCell(0, column).c_str()); };
		// The row keeps lost games before drawn ones, the struct the other way round, hence 5
		// before 4: columns 2 to 5 holding 10, 6, 3, 1 give finished 10, won 6, draw 1, lost 3.
		return {number(2), number(3), number(5), number(4)};
	}
}

CUpdateGameStatusCommand::CUpdateGameStatusCommand()
	: CMetaserverCommand(KEYWORD_UPDATEGAMESTATUS)
{
}

CUpdateGameStatusCommand::CUpdateGameStatusCommand(uint8_t status, int32_t gameId, std::string winner, std::vector<std::string> drawers,
	std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_UPDATEGAMESTATUS, std::move(user), password)
	, m_Status(status)
	, m_GameId(gameId)
	, m_Winner(std::move(winner))
	, m_Drawers(std::move(drawers))
{
}

void CUpdateGameStatusCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_STATUS, m_Status);
	writer.WriteInt(KEYWORD_IDENTITY, m_GameId);
	writer.WriteString(KEYWORD_WINNER, m_Winner);
	writer.WriteStringList(KEYWORD_USERSLIST, m_Drawers, false);
}

void CUpdateGameStatusCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_STATUS:
		reader.ReadDigit(m_Status);
		break;
	case KEYWORD_IDENTITY:
		reader.ReadInt(m_GameId);
		break;
	case KEYWORD_WINNER:
		ReadLobbyText(reader, m_Winner);
		break;
	case KEYWORD_USERSLIST:
		reader.ReadStringList(m_Drawers);
		break;
	// The user fields are the base class's to read; CheckUser depends on them later.
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CUpdateGameStatusCommand::Execute()
{
	if (!CheckUser())
		return;
	LogMetaserverFailure(__LINE__, "Changing state...");
	// The number comes from the message and may have no name; such a report ends before the
	// database is asked.
	const std::string status = LobbyGameStatusName(m_Status);
	if (status.empty())
	{
		LogMetaserverFailure(__LINE__, "Failed to store game. Gamewithout proper status. ID: " + std::to_string(m_GameId));
		return;
	}
	// Declared outside the transaction, since it is filled within it and handed on only after it.
	std::unique_ptr<CLadderCalculator> calculator;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		std::string stored;
		if (!IsChangeable(database, stored))
			return;
		// Status and ladder rows stand or fall together. Were the game stored as finished without
		// its results, IsChangeable would refuse the repeated report and the results could never
		// be entered.
		database.RunTransaction([&] {
			QueryForGameStatus(database, STATEMENT_SET_CREATED_GAME_STATUS, {stored, m_GameId}, "Failed to store game.");
			if (m_Status == LOBBY_GAME_FINNISHED)
				calculator = EnterLadderResult(database);
		});
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		return;
	}
	CMetaserverApplication& application = *FindMetaserverApplication();
	CLobbyGame* listed = application.FindGame(GetVerifiedUser());
	// The game listed for the user may be another than the one reported, so the ids must agree
	// before its status changes.
	if (listed != nullptr && listed->GetIdentity() == m_GameId)
		listed->SetStatus(m_Status);
	if (calculator)
		application.QueueLadderCalculator(std::move(calculator));
}

// Fills the text to store only when it returns true; a failing query throws through to Execute.
bool CUpdateGameStatusCommand::IsChangeable(CMetaserverDatabase& database, std::string& stored) const
{
	const CQueryResult game = QueryForGameStatus(database, STATEMENT_CREATED_GAME_BY_ID, {m_GameId}, "Failed to store game.");
	if (game.GetRows().empty() || game.GetCell(0, 2) != GetVerifiedUser())
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " may not change the state of game " + std::to_string(m_GameId) + ": he did not create it");
		return false;
	}
	const std::string& status = game.GetCell(0, 3);
	// A finished game is final, which also keeps its results from being counted in the ladder
	// twice.
	if (status == LobbyGameStatusName(LOBBY_GAME_FINNISHED))
	{
		LogMetaserverFailure(__LINE__, "Game " + std::to_string(m_GameId) + " is finished: its state stays");
		return false;
	}
	// A game follows its own course: it runs, is saved and finishes only once launched, and a launched
	// game is never new again.
	const bool launched = status != "created" && status != LobbyGameStatusName(LOBBY_GAME_NEW);
	// Both sides must agree. A game stored as "created" and reported finished gives false against
	// true and is refused; reported new, it gives false against false and passes, and "created" is
	// written back unchanged.
	if (launched != (m_Status != LOBBY_GAME_NEW))
	{
		LogMetaserverFailure(__LINE__, "Game " + std::to_string(m_GameId) + (launched ? " was launched" : " was never launched") + ": it cannot be reported " + LobbyGameStatusName(m_Status));
		return false;
	}
	// A game never launched stays open until it is launched or removed, and goes with its creator's logout.
	stored = launched ? LobbyGameStatusName(m_Status) : status;
	return true;
}

// Runs inside Execute's transaction, so an exception at one player undoes the rows of those before
// him. The winner stays -1 when no player bears the reported name.
std::unique_ptr<CLadderCalculator> CUpdateGameStatusCommand::EnterLadderResult(CMetaserverDatabase& database) const
{
	const EMetaserverStatement playersStatement = database.IsDefaultGame() ? STATEMENT_GAME_PLAYERS : STATEMENT_GAME_USER_PLAYERS;
	const CQueryResult players = QueryForGameStatus(database, playersStatement, {m_GameId}, "Failed find users.");
	int32_t winner = -1;
	std::vector<int32_t> losers;
	std::vector<int32_t> drawers;
	for (const CQueryResult::CRow& row : players.GetRows())
	{
		const int32_t player = std::atoi(row[0].c_str());
		const std::string& name = row[1];
		SFinishedGameCounts counts = ReadFinishedGameCounts(database, player);
		++counts.finished;
		// A player counts as having lost unless the report names him: with players a, b and c,
		// winner a and drawer b, c gets the loss.
		bool lost = true;
		if (name == m_Winner)
		{
			++counts.won;
			lost = false;
			winner = player;
		}
		if (std::find(m_Drawers.begin(), m_Drawers.end(), name) != m_Drawers.end())
		{
			++counts.draw;
			lost = false;
			drawers.push_back(player);
		}
		if (lost)
		{
			++counts.lost;
			losers.push_back(player);
		}
		// Whole counts are written, not increments, so they rest on the row read for this player
		// just above.
		QueryForGameStatus(database, STATEMENT_SET_LADDER_RESULTS, {counts.finished, counts.won, counts.draw, counts.lost, player},
			"Failed to enter user " + name + " in game " + std::to_string(m_GameId));
	}
	return std::make_unique<CLadderCalculator>(winner, losers, drawers);
}

CCommand* CUpdateGameStatusCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
