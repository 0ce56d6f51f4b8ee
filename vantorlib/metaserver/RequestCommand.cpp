#include "metaserver/RequestCommand.h"

#include "core/Log.h"
#include "metaserver/AllUserListCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/GameListCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

namespace
{
	// The created games of the rows in the status; with the type name only those of that type.
	void AddRequestedGames(const CQueryResult& rows, int32_t status, const char* onlyType, std::vector<std::unique_ptr<CLobbyGame>>& games)
	{
		for (const CQueryResult::CRow& row : rows.GetRows())
		{
			if (onlyType == nullptr || (row.size() > 7 && row[7] == onlyType))
				games.push_back(LobbyGameFromRow(row, status));
		}
	}
}

CRequestCommand::CRequestCommand()
	: CMetaserverCommand(KEYWORD_REQUEST)
{
}

CRequestCommand::CRequestCommand(int32_t type, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_REQUEST, std::move(user), password)
	, m_Type(type)
{
}

void CRequestCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
}

void CRequestCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TYPE:
		reader.ReadInt(m_Type);
		break;
	case KEYWORD_HANDLER:
		reader.SkipValue();
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CRequestCommand::Execute()
{
	const CMetaserverUser* user = FindCheckedUser();
	if (user == nullptr)
		return;
	switch (m_Type)
	{
	case REQUEST_CHANNELS:
		SendChannels();
		break;
	case REQUEST_ANNOUNCED_GAMES:
		SendAnnouncedGames();
		break;
	case REQUEST_ALL_USERS:
		SendAllUsers();
		break;
	case REQUEST_STORED_GAMES:
		SendStoredGames();
		break;
	case REQUEST_GAMES_PLAYED:
		SendGamesPlayed(*user);
		break;
	case REQUEST_LADDER:
		SendLadder();
		break;
	default:
		break;
	}
}

void CRequestCommand::SendChannels() const
{
	// Channel passwords stay on the server: joining asks for them.
	std::vector<std::unique_ptr<CMetaserverChannel>> channels;
	for (const CMetaserverChannel* channel : FindMetaserverApplication()->AllChannels())
	{
		channels.push_back(std::make_unique<CMetaserverChannel>(*channel));
		channels.back()->SetPassword("");
	}
	PostReply(new CChannelListReplyCommand(GetTargetHost(), GetTargetPort(), std::move(channels)));
}

void CRequestCommand::SendAnnouncedGames() const
{
	PostReply(new CGameListCommand(GetTargetHost(), GetTargetPort(), FindMetaserverApplication()->AllGames(), false, GAME_LIST_ANNOUNCED));
}

void CRequestCommand::SendAllUsers() const
{
	std::vector<std::unique_ptr<CLobbyUserInfo>> users;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const bool defaultGame = database.IsDefaultGame();
		const CQueryResult rows = database.Query(defaultGame ? STATEMENT_ALL_USERS : STATEMENT_ALL_GAME_USERS);
		for (const CQueryResult::CRow& row : rows.GetRows())
			users.push_back(std::make_unique<CLobbyUserInfo>(CLobbyUserInfo::FromUserRow(row, defaultGame)));
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, "Failed to get userlist");
		return;
	}
	PostReply(new CAllUserListCommand(GetTargetHost(), GetTargetPort(), std::move(users), USER_LIST_ALL));
}

void CRequestCommand::SendStoredGames() const
{
	std::vector<std::unique_ptr<CLobbyGame>> games;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		AddRequestedGames(database.Query(STATEMENT_CREATED_GAMES_BY_STATUS, {GetVerifiedUser(), "SAVED"}), LOBBY_GAME_SAVED, nullptr, games);
		// The default game also lists the user's finished tournaments.
		if (database.IsDefaultGame())
		{
			const CQueryResult finished = database.Query(STATEMENT_CREATED_GAMES_BY_STATUS, {GetVerifiedUser(), "FINNISHED"});
			AddRequestedGames(finished, LOBBY_GAME_FINNISHED, LobbyGameTypeName(LOBBY_GAME_TOURNAMENT).c_str(), games);
		}
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, "Failed own games request. Query " + std::string(GetMetaserverStatement(STATEMENT_CREATED_GAMES_BY_STATUS).name));
		return;
	}
	std::vector<CLobbyGame*> owned;
	for (std::unique_ptr<CLobbyGame>& game : games)
		owned.push_back(game.release());
	PostReply(new CGameListCommand(GetTargetHost(), GetTargetPort(), owned, true, GAME_LIST_STORED));
}

void CRequestCommand::SendGamesPlayed(const CMetaserverUser& user) const
{
	const CMetaserverApplication* application = FindMetaserverApplication();
	std::vector<CLobbyGame*> games;
	try
	{
		const CQueryResult rows = CMetaserverDatabase::GetInstalled().Query(STATEMENT_GAMES_OF_PLAYER, {user.GetId()});
		for (const CQueryResult::CRow& row : rows.GetRows())
		{
			CLobbyGame* game = application->FindGame(row[0]);
			if (game != nullptr && game->GetIdentity() == std::atoi(row[1].c_str()))
				games.push_back(game);
		}
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, "Failed to find users games");
		return;
	}
	PostReply(new CGameListCommand(GetTargetHost(), GetTargetPort(), games, false, GAME_LIST_STORED));
}

void CRequestCommand::SendLadder() const
{
	std::vector<std::unique_ptr<CLobbyUserInfo>> users;
	EMetaserverStatement statement = STATEMENT_LADDER;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		statement = database.IsDefaultGame() ? STATEMENT_LADDER : STATEMENT_GAME_LADDER;
		const CQueryResult rows = database.Query(statement, {LADDER_LENGTH});
		for (const CQueryResult::CRow& row : rows.GetRows())
		{
			if (static_cast<int32_t>(users.size()) == LADDER_LENGTH)
				break;
			auto entry = std::make_unique<CLobbyUserInfo>(CLobbyUserInfo::FromUserRow(row, true));
			entry->SetLadderFromRow(row, static_cast<int32_t>(users.size()) + 1);
			users.push_back(std::move(entry));
		}
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, "Failed to get ladder");
		LogMetaserverFailure(__LINE__, std::string("Query: ") + GetMetaserverStatement(statement).name);
		return;
	}
	PostReply(new CAllUserListCommand(GetTargetHost(), GetTargetPort(), std::move(users), USER_LIST_LADDER));
}

CCommand* CRequestCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
