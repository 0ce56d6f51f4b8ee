// The invariants of the lobby server's admission (ADMISSION.md beside the lobby server states them),
// checked in one place over the places the network node holds and the logins the login queue holds.
#pragma once

#include "metaserver/LoginQueue.h"
#include "network/LoginPlaces.h"

#include <string>
#include <vector>

class CAdmissionInvariants
{
public:
	using Clock = CLoginQueue::Clock;

	// The invariants the places and logins break now, each told in a line; empty when they hold. The
	// login queue's logins under way must each hold a place of `places`, its connection's.
	static std::vector<std::string> FindBreaches(const CLoginPlaces& places, const CLoginQueue& logins, Clock::time_point now);
};
