// A row of the lobby's game list: a channel-list row that names a listed game and keeps its own copy
// of the game's record.
#pragma once

#include "lobbyclient/ChannelListItem.h"

#include <memory>

class CLobbyGame;

class CGameListItem : public CChannelListItem
{
public:
	// The game's name, "..." for a game without one.
	CGameListItem(CGuiManager& gui, const CLobbyGame& game);
	~CGameListItem() override;

	const CLobbyGame& GetGame() const { return *m_Game; }

private:
	static std::string ShownName(const CLobbyGame& game);

	std::unique_ptr<CLobbyGame> m_Game;
};
