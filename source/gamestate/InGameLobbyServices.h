// What the game asks of the in-game lobby window, which the interface implements: the news that a player
// connected or dropped. The window is an object with an engine id, so that commands can name it.
#pragma once

#include <cstdint>
#include <string>

class CInGameLobbyServices
{
public:
	virtual ~CInGameLobbyServices() = default;

	virtual void OnPlayerConnected(const std::string& name, int32_t machineId) = 0;
	virtual void OnPlayerDisconnected(const std::string& name, int32_t machineId) = 0;
	// Whether the player of that name is a player of the game that has not connected yet; a machine other than
	// the host may announce only such a player's arrival.
	virtual bool IsAwaitingPlayer(const std::string& name) const
	{
		(void)name;
		return false;
	}
};
