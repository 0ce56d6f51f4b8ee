#include "metaserver/AnnounceCommand.h"

#include "metaserver/AnnounceDoneCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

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

std::unique_ptr<CLobbyGame> CAnnounceCommand::ServerGame() const
{
	auto game = std::make_unique<CLobbyGame>(m_Game->GetType(), GetTargetHost(), LOBBY_GAME_PORT, CapLobbyText(m_Game->GetName()),
		GetVerifiedUser(), m_Game->IsLadder(), CapLobbyText(m_Game->GetPassword()), m_Game->GetDateTime());
	game->HidePassword();
	game->SetStatus(m_Game->GetStatus());
	game->SetIdentity(m_Game->GetIdentity());
	return game;
}

bool CAnnounceCommand::MayOpenGame() const
{
	const int32_t most = FindMetaserverApplication()->GetMaxOpenGames();
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const CQueryResult open = database.Query(STATEMENT_COUNT_OPEN_GAMES_OF, {GetVerifiedUser()});
		if (std::atoll(open.GetCell(0, 0).c_str()) < most)
		{
			DeleteOldestLeftGames(database);
			return true;
		}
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

void CAnnounceCommand::DeleteOldestLeftGames(CMetaserverDatabase& database) const
{
	const int32_t most = FindMetaserverApplication()->GetMaxKeptGames();
	long long kept = std::atoll(database.Query(STATEMENT_COUNT_KEPT_GAMES_OF, {GetVerifiedUser()}).GetCell(0, 0).c_str());
	for (; kept >= most; --kept)
	{
		const CQueryResult oldest = database.Query(STATEMENT_OLDEST_LEFT_GAME_OF, {GetVerifiedUser()});
		if (oldest.GetRows().empty())
			return;
		const int32_t id = std::atoi(oldest.GetCell(0, 0).c_str());
		database.RunTransaction([&database, id] {
			database.Query(STATEMENT_DELETE_CREATED_GAME, {id});
			database.Query(STATEMENT_DELETE_GAME_PLAYERS, {id});
			database.Query(STATEMENT_DELETE_STORED_GAME, {id});
			database.Query(STATEMENT_DELETE_STORED_GAME_SIZE, {id});
			database.Query(STATEMENT_DELETE_STORED_GAME_CHARGE, {id});
		});
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " keeps as many games as he may (" + std::to_string(most) + "): his oldest launched game " + std::to_string(id) + " is deleted");
	}
}

bool CAnnounceCommand::Register(CLobbyGame& game) const
{
	game.SetDateTime(CurrentUtcDateTime());
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		// Another game than the default one keeps neither the ladder flag nor the game type.
		const bool defaultGame = database.IsDefaultGame();
		const int32_t ladder = defaultGame && game.IsLadder() ? 1 : 0;
		const std::string type = LobbyGameTypeName(defaultGame ? game.GetType() : LOBBY_GAME_NORMAL);
		const CQueryResult inserted = database.Query(STATEMENT_INSERT_CREATED_GAME,
			{game.GetName(), game.GetCreator(), ladder, game.GetPassword(), game.GetDateTimeText(), type});
		game.SetIdentity(std::atoi(inserted.GetCell(0, 0).c_str()));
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
	if (user == nullptr)
		return;
	std::unique_ptr<CLobbyGame> game = ServerGame();
	if (m_Registered && (!MayOpenGame() || !Register(*game)))
		return;
	CLobbyGame& listed = *game;
	FindMetaserverApplication()->AddGame(std::move(game));
	user->JoinGame(listed);
	if (m_Registered)
		PostReply(new CAnnounceDoneCommand(listed, GetTargetHost(), GetTargetPort()));
	LogMetaserverFailure(__LINE__, listed.GetCreator() + " creates game " + listed.GetName() + " with id " + std::to_string(listed.GetIdentity()));
}

CCommand* CAnnounceCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
