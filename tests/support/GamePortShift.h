// The game's ports moved apart for each test process (TALVORA_TEST_PORT_SHIFT), onto ports that nothing holds and
// that no connection of this machine can be given as its own.
#pragma once

#include "EnvironmentValue.h"
#include "HeldPort.h"
#include "network/GamePorts.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

// True when no socket of the kind (SOCK_DGRAM for the sessions, SOCK_STREAM for the saved game's transfer) holds the
// port of this machine now.
inline bool IsTalvoraPortFree(int port, int kind)
{
	const int probe = HoldPort(kind, port);
	if (probe >= 0)
		close(probe);
	return probe >= 0;
}

// Whether every port of the game is free under the shift.
inline bool AreTalvoraPortsFree(int shift)
{
	return std::all_of(std::begin(GAME_PORTS), std::end(GAME_PORTS),
		[shift](const SGamePort& port) { return IsTalvoraPortFree(port.port + shift, port.stream ? SOCK_STREAM : SOCK_DGRAM); });
}

// The first of the ports the system gives to sockets bound to no port of their own (a connection's own end, a client's
// datagram socket): any of them may be taken by another test's socket at any moment.
inline int GetPassingPortsStart()
{
	std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
	int first = 0;
	return range >> first && first > 0 ? first : 32768;
}

// The highest port of the game's table.
inline int GetHighestGamePort()
{
	return std::max_element(std::begin(GAME_PORTS), std::end(GAME_PORTS),
		[](const SGamePort& a, const SGamePort& b) { return a.port < b.port; })->port;
}

// A shift of the game's ports under which all are free now, apart for each test process. The shifted ports stay below
// the system's passing ports, so no socket of another test takes one between the pick and its use.
inline int PickTalvoraPortShift()
{
	const int top = std::max(2000, GetPassingPortsStart() - GetHighestGamePort() - 1);
	const int bottom = std::max(1000, top - 10000);
	for (int step = 0; step < 100; ++step)
	{
		const int shift = bottom + static_cast<int>((getpid() * 7 + step * 97) % (top - bottom));
		if (AreTalvoraPortsFree(shift))
			return shift;
	}
	return bottom;
}

// The game's ports moved by a shift picked for this process while it lives; the shift there was before comes back.
class CGamePortShift
{
public:
	CGamePortShift() : m_Shift(PickTalvoraPortShift()), m_Value(PORT_SHIFT_VARIABLE, std::to_string(m_Shift)) {}

	int Get() const { return m_Shift; }

private:
	int m_Shift;
	CEnvironmentValue m_Value;
};
