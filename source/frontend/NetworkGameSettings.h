// What the multiplayer menus and the lobby chose for a game, handed to the in-game state at launch: the player's
// name, the session's game information and whether this machine hosts.
#pragma once

#include "network/GameInfo.h"

#include <string>

class CNetworkGameSettings
{
public:
	CNetworkGameSettings() = default;
	CNetworkGameSettings(std::string playerName, CGameInfo gameInfo, bool host)
		: m_PlayerName(std::move(playerName))
		, m_GameInfo(std::move(gameInfo))
		, m_Host(host)
	{
	}

	const std::string& GetPlayerName() const { return m_PlayerName; }
	const CGameInfo& GetGameInfo() const { return m_GameInfo; }
	bool IsHost() const { return m_Host; }

private:
	std::string m_PlayerName;
	CGameInfo m_GameInfo;
	bool m_Host = false;
};
