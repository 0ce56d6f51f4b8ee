/*
 * Carries a list of lobby games to a client and hands it to the handler registered for that kind
 * of list. The list that is written and delivered is always m_Games; m_OwnedGames holds the same
 * records only when the command has to delete them. Construction, copying and reading keep the two
 * in step.
 */
#include "metaserver/GameListCommand.h"

#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRecordList.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CGameListCommand::CGameListCommand()
	: CMetaserverReply(KEYWORD_GAMELIST, 0, 0)
{
}

CGameListCommand::CGameListCommand(uint32_t host, uint16_t port, const std::vector<CLobbyGame*>& games, bool owning, int32_t listType)
	: CMetaserverReply(KEYWORD_GAMELIST, host, port)
	, m_Games(games)
	, m_ListType(listType)
	, m_Owning(owning)
{
	// The raw pointers become the command's own here, so the caller must not delete them
	// afterwards.
	if (owning)
	{
		for (CLobbyGame* game : games)
			m_OwnedGames.emplace_back(game);
	}
}

CGameListCommand::CGameListCommand(const CGameListCommand& other)
	: CMetaserverReply(other)
	, m_ListType(other.m_ListType)
	, m_Owning(other.m_Owning)
{
	if (!m_Owning)
	{
		m_Games = other.m_Games;
		return;
	}
	for (const CLobbyGame* game : other.m_Games)
	{
		// Each record is copied and the list points at the copy, so either command can be
		// destroyed first.
		m_OwnedGames.push_back(std::make_unique<CLobbyGame>(*game));
		m_Games.push_back(m_OwnedGames.back().get());
	}
}

CGameListCommand::~CGameListCommand() = default;

void CGameListCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	WriteLobbyRecordList(writer, KEYWORD_GAMELIST, KEYWORD_GAME, m_Games);
	writer.WriteInt(KEYWORD_TYPE, m_ListType);
}

void CGameListCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GAMELIST:
	{
		// Only records from this index on are new. With 2 already owned and 3 read, entries 2 to 4
		// are added and none is listed twice.
		const size_t first = m_OwnedGames.size();
		ReadLobbyRecordList(reader, m_OwnedGames);
		for (size_t i = first; i < m_OwnedGames.size(); ++i)
			m_Games.push_back(m_OwnedGames[i].get());
		m_Owning = true;
		break;
	}
	case KEYWORD_TYPE:
	{
		// A failed read leaves the type as it was.
		uint8_t digit = 0;
		if (reader.ReadDigit(digit))
			m_ListType = digit;
		break;
	}
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CGameListCommand::Execute()
{
	switch (m_ListType)
	{
	case GAME_LIST_ANNOUNCED:
		if (CMetaserverHandler* handler = FindMetaserverHandler(GAME_LIST_HANDLER_ID))
			handler->OnGameList(m_Games);
		break;
	case GAME_LIST_STORED:
		if (CMetaserverHandler* handler = FindMetaserverHandler(STORED_GAMES_HANDLER_ID))
			handler->OnGameList(m_Games);
		break;
	case GAME_LIST_USERS_GAMES:
		if (CMetaserverHandler* handler = FindMetaserverHandler(USERS_GAMES_HANDLER_ID))
			handler->OnUsersGameList(m_Games);
		break;
	default:
		break;
	}
}

CCommand* CGameListCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
