// The bounds of the lobby server's admission, every one drawn from the places of clients not logged in
// (`loginpeers`), so that each binds at any size of the server: the network node holds the places, the
// login queue the logins under way, and both read their bounds here.
#pragma once

#include <algorithm>
#include <cstddef>

struct SAdmissionLimits
{
	// Clients an address may hold, logged in or not.
	static constexpr std::size_t PLACES_PER_ADDRESS = 8;

	// Clients not logged in at once; 0 for no bound.
	std::size_t notLoggedIn = 0;
	// Of them, of one network (an IPv4 /24).
	std::size_t networkPlaces = PLACES_PER_ADDRESS;
	// Strangers' logins under way at once, in all and of one network: logins that show no device key of
	// their account and come from an address that never logged in to it.
	std::size_t strangersUnderWay = 0;
	std::size_t strangersPerNetwork = 0;
	// Of them, those from addresses or networks that failed lately: the rest stays for clean newcomers.
	std::size_t failingUnderWay = 0;
	// The owners' logins under way at once: together with the strangers' a quarter of the places stays
	// free of logins under way, for newcomers.
	std::size_t ownersUnderWay = 0;

	// The bounds of a server with that many places of clients not logged in.
	static constexpr SAdmissionLimits For(std::size_t loginPlaces)
	{
		SAdmissionLimits limits;
		limits.notLoggedIn = loginPlaces;
		limits.networkPlaces = std::max(PLACES_PER_ADDRESS, loginPlaces / 4);
		limits.strangersUnderWay = std::max<std::size_t>(1, loginPlaces / 2);
		limits.strangersPerNetwork = std::max<std::size_t>(1, std::min(limits.strangersUnderWay, loginPlaces / 8));
		limits.failingUnderWay = std::max<std::size_t>(1, loginPlaces / 4);
		limits.ownersUnderWay = std::max<std::size_t>(1, loginPlaces / 4);
		return limits;
	}
	// Logins under way at most, and so the places they hold.
	std::size_t UnderWay() const { return strangersUnderWay + ownersUnderWay; }
};
