/*
 * Carries its own copy of one game inside a reply. The constructors fill m_Game and ReadMember
 * replaces it whole, so it is never null when WriteMembers or GetGame dereferences it.
 */
#include "metaserver/LobbyGameReply.h"

#include "metaserver/LobbyGame.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	std::unique_ptr<CLobbyGame> CopyLobbyGameWithPlayers(const CLobbyGame& game)
	{
		// CLobbyGame's copy constructor leaves the player list empty, so the names are added again
		// in their order.
		auto copy = std::make_unique<CLobbyGame>(game);
		for (const std::string& player : game.GetUsers())
			copy->AddUser(player);
		return copy;
	}
}

CLobbyGameReply::CLobbyGameReply(int type, const CLobbyGame& game, uint32_t host, uint16_t port)
	: CMetaserverReply(type, host, port)
	, m_Game(CopyLobbyGameWithPlayers(game))
{
}

CLobbyGameReply::CLobbyGameReply(const CLobbyGameReply& other)
	: CMetaserverReply(other)
	, m_Game(CopyLobbyGameWithPlayers(*other.m_Game))
{
}

CLobbyGameReply::~CLobbyGameReply() = default;

void CLobbyGameReply::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_GAME, *m_Game);
}

void CLobbyGameReply::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_GAME)
	{
		CCommand::ReadMember(reader, keyword);
		return;
	}
	// A fresh game keeps nothing of the old one; references from an earlier GetGame end here.
	m_Game = std::make_unique<CLobbyGame>();
	reader.ReadObject(*m_Game);
}
