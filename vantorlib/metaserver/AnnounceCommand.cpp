/*
 * Takes a player's offer of a game, lists it and makes him its first player, storing it beforehand
 * when it is to be registered. Execute runs the steps in order: check the user, build the server's
 * own version of the game, check his bounds, store, list, join, confirm, and last delete old
 * games. MayOpenGame and FindRoom only choose the games to delete, and RemoveToMakeRoom deletes
 * them. For a registered game a database failure before the listing ends the announcement, while
 * one during the removal leaves the new game listed.
 */
#include "metaserver/AnnounceCommand.h"

#include "core/Log.h"
#include "metaserver/AnnounceDoneCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "network/GamePorts.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdlib>

// The game exists from the start, because WriteMembers, GetGame and ServerGame dereference it even
// when no "game" member was read.
CAnnounceCommand::CAnnounceCommand()
	: CMetaserverCommand(KEYWORD_ANNOUNCE)
	, m_Game(std::make_shared<CLobbyGame>())
{
}

CAnnounceCommand::CAnnounceCommand(const CLobbyGame& game, bool registered, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_ANNOUNCE, std::move(user), password)
	, m_Game(std::make_shared<CLobbyGame>(game))
	, m_Registered(registered)
{
}

CAnnounceCommand::CAnnounceCommand(const CAnnounceCommand& other) = default;

CAnnounceCommand::~CAnnounceCommand() = default;

void CAnnounceCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_GAME, *m_Game);
	writer.WriteBool(KEYWORD_TYPE, m_Registered);
}

void CAnnounceCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GAME:
		// Reads into a new game rather than the present one, which copies of this command may
		// share.
		m_Game = std::make_shared<CLobbyGame>();
		reader.ReadObject(*m_Game);
		break;
	case KEYWORD_TYPE:
		reader.ReadBool(m_Registered);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

// Name, password, type, ladder flag, time, status and id come from the sender, the two texts
// capped; the creator, host and port are the server's choice, so the sender's values for those are
// ignored.
std::unique_ptr<CLobbyGame> CAnnounceCommand::ServerGame() const
{
	auto game = std::make_unique<CLobbyGame>(m_Game->GetType(), GetTargetHost(), GetSetupSessionPort(), CapLobbyText(m_Game->GetName()),
		GetVerifiedUser(), m_Game->IsLadder(), CapLobbyText(m_Game->GetPassword()), m_Game->GetDateTime());
	game->HidePassword();
	game->SetStatus(m_Game->GetStatus());
	game->SetIdentity(m_Game->GetIdentity());
	return game;
}

// Checks the open games first and the kept games only when that bound leaves room. A database
// failure counts as a refusal, but is only logged: the sender gets no line.
bool CAnnounceCommand::MayOpenGame(std::vector<SLeftGame>& room) const
{
	const int32_t most = FindMetaserverApplication()->GetMaxOpenGames();
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const CQueryResult open = database.Query(STATEMENT_COUNT_OPEN_GAMES_OF, {GetVerifiedUser()});
		// The new game is not counted yet, so the count must be below the bound: with a bound of
		// 3, a user with 2 open games passes and one with 3 is refused.
		if (std::atoll(open.GetCell(0, 0).c_str()) < most)
			return FindRoom(database, room);
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		return false;
	}
	LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " has as many open games as he may (" + std::to_string(most) + "): his game is not announced");
	PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), OpenGamesRefusal(most), true));
	return false;
}

bool CAnnounceCommand::FindRoom(CMetaserverDatabase& database, std::vector<SLeftGame>& room) const
{
	const int32_t most = FindMetaserverApplication()->GetMaxKeptGames();
	const long long kept = std::atoll(database.Query(STATEMENT_COUNT_KEPT_GAMES_OF, {GetVerifiedUser()}).GetCell(0, 0).c_str());
	// How many games must go for one more to fit. With a bound of 10, 9 kept games give 0 and
	// nothing goes, 10 give 1, and 14 give 5, which the next step cuts to 2.
	const long long beyond = kept + 1 - most;
	if (beyond <= 0)
		return true;
	const int32_t removed = static_cast<int32_t>(std::min<long long>(beyond, MOST_REMOVED_TO_MAKE_ROOM));
	const CQueryResult oldest = database.Query(STATEMENT_OLDEST_LEFT_GAMES_OF, {GetVerifiedUser(), removed});
	for (const CQueryResult::CRow& row : oldest.GetRows())
		room.push_back({std::atoi(row[0].c_str()), row[1]});
	// One removable game is enough, even if more should go: a user with 14 kept games and a bound
	// of 10 loses two, gains one and stands at 13.
	if (!room.empty())
		return true;
	LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " keeps as many games as he may (" + std::to_string(most) + "), none of which can make room: his game is not announced");
	PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), KeptGamesRefusal(most), true));
	return false;
}

void CAnnounceCommand::RemoveToMakeRoom(const std::vector<SLeftGame>& room) const
{
	if (room.empty())
		return;
	const int32_t most = FindMetaserverApplication()->GetMaxKeptGames();
	std::vector<std::string> removed;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		for (const SLeftGame& game : room)
		{
			// Each game has a transaction of its own, so a failure at the second does not take
			// back the removal of the first.
			database.RunTransaction([&database, id = game.id] {
				database.Query(STATEMENT_DELETE_CREATED_GAME, {id});
				database.Query(STATEMENT_DELETE_GAME_PLAYERS, {id});
				database.Query(STATEMENT_DELETE_STORED_GAME, {id});
				database.Query(STATEMENT_DELETE_STORED_GAME_SIZE, {id});
				database.Query(STATEMENT_DELETE_STORED_GAME_CHARGE, {id});
				database.Query(STATEMENT_DELETE_KEPT_GAME_CHARGE, {id});
			});
			// The server's own line, whatever the user's lines of this minute: no game goes unnamed.
			CLog("metaservercommands", __LINE__, LOG_METASERVER) << "User " << GetVerifiedUser() << " keeps as many games as he may (" << most
				<< "): his oldest launched game " << game.id << " (" << game.name << ") is deleted with its stored game to make room" << std::endl;
			// Noted only after the transaction has returned, so the notice names no game whose
			// deletion failed.
			removed.push_back(game.name);
		}
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
	// Stands outside the try block, so the sender also hears of the games removed before a
	// failure.
	if (!removed.empty())
		PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), KeptGamesRemovalNotice(most, removed), true));
}

bool CAnnounceCommand::Register(CLobbyGame& game) const
{
	// Set before the insert, which writes this time into the row in place of the sender's.
	game.SetDateTime(CurrentUtcDateTime());
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		// Another game than the default one keeps neither the ladder flag nor the game type.
		const bool defaultGame = database.IsDefaultGame();
		const int32_t ladder = defaultGame && game.IsLadder() ? 1 : 0;
		const std::string type = LobbyGameTypeName(defaultGame ? game.GetType() : LOBBY_GAME_NORMAL);
		// The charge needs the id that the insert returns, and both share one transaction so that
		// no game is stored without counting for its creator.
		database.RunTransaction([&] {
			const CQueryResult inserted = database.Query(STATEMENT_INSERT_CREATED_GAME,
				{game.GetName(), game.GetCreator(), ladder, game.GetPassword(), game.GetDateTimeText(), type});
			game.SetIdentity(std::atoi(inserted.GetCell(0, 0).c_str()));
			database.Query(STATEMENT_CHARGE_KEPT_GAME, {game.GetIdentity(), game.GetCreator()});
		});
		return true;
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		return false;
	}
}

void CAnnounceCommand::Execute()
{
	CMetaserverUser* user = FindCheckedUser();
	if (user == nullptr || !FindMetaserverApplication()->TakeGameStart(*user))
		return;
	std::unique_ptr<CLobbyGame> game = ServerGame();
	// What makes room goes only once the game is stored: a registration that fails costs nothing.
	std::vector<SLeftGame> room;
	// An unregistered game skips both calls and leaves room empty, so nothing is removed for it at
	// the end.
	if (m_Registered && (!MayOpenGame(room) || !Register(*game)))
		return;
	// The reference must be taken before the move, which leaves the pointer empty; the later steps
	// work on the listed object itself.
	CLobbyGame& listed = *game;
	FindMetaserverApplication()->AddGame(std::move(game));
	user->JoinGame(listed);
	if (m_Registered)
		PostReply(new CAnnounceDoneCommand(listed, GetTargetHost(), GetTargetPort()));
	LogMetaserverFailure(__LINE__, listed.GetCreator() + " creates game " + listed.GetName() + " with id " + std::to_string(listed.GetIdentity()));
	RemoveToMakeRoom(room);
}

CCommand* CAnnounceCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
