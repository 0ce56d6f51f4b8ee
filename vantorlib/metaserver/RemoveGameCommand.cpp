#include "metaserver/RemoveGameCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CRemoveGameCommand::CRemoveGameCommand()
	: CMetaserverCommand(KEYWORD_REMOVEGAME)
{
}

CRemoveGameCommand::CRemoveGameCommand(std::string game, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_REMOVEGAME, std::move(user), password)
	, m_Game(std::move(game))
{
}

void CRemoveGameCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_GAME, m_Game);
}

void CRemoveGameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_GAME)
		ReadLobbyText(reader, m_Game);
	else
		CMetaserverCommand::ReadMember(reader, keyword);
}

void CRemoveGameCommand::Execute()
{
	if (!CheckUser())
		return;
	CMetaserverApplication* application = FindMetaserverApplication();
	if (application->FindGame(m_Game) == nullptr)
	{
		LogMetaserverFailure(__LINE__, "Warning: Tried to remove non existand game " + m_Game);
		return;
	}
	if (m_Game != GetVerifiedUser())
	{
		LogMetaserverFailure(__LINE__, "Warning: " + GetVerifiedUser() + " may not remove the game of " + m_Game);
		return;
	}
	application->RemoveGamesOf(m_Game);
}

CCommand* CRemoveGameCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
