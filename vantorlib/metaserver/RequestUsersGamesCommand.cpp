#include "metaserver/RequestUsersGamesCommand.h"

#include "metaserver/GameListCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CRequestUsersGamesCommand::CRequestUsersGamesCommand()
	: CMetaserverCommand(KEYWORD_REQUESTUSERSGAMES)
{
}

CRequestUsersGamesCommand::CRequestUsersGamesCommand(std::string creator, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_REQUESTUSERSGAMES, std::move(user), password)
	, m_Creator(std::move(creator))
{
}

void CRequestUsersGamesCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_USER, m_Creator);
}

void CRequestUsersGamesCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_USER)
		ReadLobbyText(reader, m_Creator);
	else
		CMetaserverCommand::ReadMember(reader, keyword);
}

void CRequestUsersGamesCommand::Execute()
{
	const bool allowed = m_Creator == GetVerifiedUser() ? CheckUser() : FindCheckedAdministrator() != nullptr;
	if (!allowed)
		return;
	CQueryResult rows;
	try
	{
		rows = CMetaserverDatabase::GetInstalled().Query(STATEMENT_CREATED_GAMES_OF, {m_Creator});
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + "failed get games of " + m_Creator);
		LogMetaserverFailure(__LINE__, "Query: " + failure.GetText());
		return;
	}
	if (rows.GetRows().empty())
		return;
	std::vector<CLobbyGame*> games;
	for (auto row = rows.GetRows().rbegin(); row != rows.GetRows().rend(); ++row)
		games.push_back(LobbyGameFromRow(*row).release());
	PostReply(new CGameListCommand(GetTargetHost(), GetTargetPort(), games, true, GAME_LIST_USERS_GAMES));
}

CCommand* CRequestUsersGamesCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
