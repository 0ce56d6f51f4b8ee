// Whether a UDP port is free on every address of this machine: tests that need the lobby's fixed ports
// skip when something else holds them.
#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

inline bool IsUdpPortFree(uint16_t port)
{
	const int probe = socket(AF_INET, SOCK_DGRAM, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(port);
	const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
	close(probe);
	return free;
}
