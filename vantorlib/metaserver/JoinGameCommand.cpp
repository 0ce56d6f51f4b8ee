/*
 * Puts a checked user into a listed game or takes him out of it, depending on one flag. The game's
 * name, its password and the flag travel as script keys; Execute uses the name to find the game
 * and the flag to choose the direction.
 */
#include "metaserver/JoinGameCommand.h"

#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CJoinGameCommand::CJoinGameCommand()
	: CMetaserverCommand(KEYWORD_JOINGAME)
{
}

CJoinGameCommand::CJoinGameCommand(std::string game, std::string gamePassword, bool join, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_JOINGAME, std::move(user), password)
	, m_Game(std::move(game))
	, m_GamePassword(std::move(gamePassword))
	, m_Join(join)
{
}

void CJoinGameCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_GAME, m_Game);
	writer.WriteString(KEYWORD_PASSWORD, m_GamePassword);
	writer.WriteBool(KEYWORD_TYPE, m_Join);
}

void CJoinGameCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GAME:
		ReadLobbyText(reader, m_Game);
		break;
	case KEYWORD_PASSWORD:
		ReadLobbyText(reader, m_GamePassword);
		break;
	// True enters the game and false leaves it; a command read without this key enters.
	case KEYWORD_TYPE:
		reader.ReadBool(m_Join);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CJoinGameCommand::Execute()
{
	CMetaserverUser* user = FindCheckedUser();
	if (user == nullptr)
		return;
	CLobbyGame* game = FindMetaserverApplication()->FindGame(m_Game);
	if (game == nullptr)
	{
		LogMetaserverFailure(__LINE__, "Warning: Atempt to join non-existant game " + m_Game);
		return;
	}
	// Entering goes through the user, while leaving goes through the game and needs only his name.
	// Leaving a game he is not listed in removes no player.
	if (m_Join)
		user->JoinGame(*game);
	else
		game->RemoveUser(user->GetName());
}

CCommand* CJoinGameCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
