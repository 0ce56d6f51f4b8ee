// Another program's hold on a port, for the tests of what the game does when it cannot have the port.
#pragma once

#include "network/GamePorts.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Another program's socket of the kind on the port of any local address: a datagram socket bound, or a stream
// socket listening; -1 when the port cannot be had.
inline int HoldPort(int kind, int port)
{
	const int held = socket(AF_INET, kind, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(static_cast<uint16_t>(port));
	address.sin_addr.s_addr = htonl(INADDR_ANY);
	if (held < 0 || bind(held, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
		(kind == SOCK_STREAM && listen(held, 1) != 0))
	{
		if (held >= 0)
			close(held);
		return -1;
	}
	return held;
}

// The ports of the game's table that a path of the game needs, in the table's order.
inline std::vector<SGamePort> GamePortsOf(std::initializer_list<int32_t> ports)
{
	std::vector<SGamePort> found;
	for (const SGamePort& port : GAME_PORTS)
		if (std::find(ports.begin(), ports.end(), port.port) != ports.end())
			found.push_back(port);
	return found;
}

// Another program's hold on a port of the game's table, where the port stands under the tests' shift.
inline int HoldGamePort(const SGamePort& port)
{
	return HoldPort(port.stream ? SOCK_STREAM : SOCK_DGRAM, port.port + GetGamePortShift());
}
