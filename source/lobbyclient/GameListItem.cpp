/*
 * Builds a game-list row from a game's shown name and a copy of its record.
 */
#include "lobbyclient/GameListItem.h"

#include "metaserver/LobbyGame.h"

CGameListItem::CGameListItem(CGuiManager& gui, const CLobbyGame& game)
	: CChannelListItem(gui, ShownName(game))
	, m_Game(std::make_unique<CLobbyGame>(game))
{
}

// Defaulted here because unique_ptr needs the complete CLobbyGame to delete it, and the header
// only declares that class.
CGameListItem::~CGameListItem() = default;

std::string CGameListItem::ShownName(const CLobbyGame& game)
{
	return game.GetName().empty() ? std::string("...") : game.GetName();
}
