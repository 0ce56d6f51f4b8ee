// The places of the lobby server's clients, and who takes whose place: the network node asks here
// whether a newcomer is admitted and whose place it takes, and which clients are let go for not logging
// in. A client whose login is under way (the login queue says which, and answers each within its own
// time) keeps its place against both until it is answered (ADMISSION.md beside the lobby server tells
// the whole model).
#pragma once

#include "network/AdmissionLimits.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class CLoginPlaces
{
public:
	using Clock = std::chrono::steady_clock;

	// A client that has not logged in this long after its admission or logout gives its place to a
	// newcomer when the places are full: an honest client logs in within a second or two.
	static constexpr Clock::duration LOGIN_GRACE = std::chrono::seconds(3);

	struct SPlace
	{
		uint32_t address = 0;
		// The users logged in over it.
		int logins = 0;
		// Since its admission or its last user's logout.
		Clock::time_point since{};
	};
	// What a newcomer gets: a place or none, and the client whose place it takes (0 for none).
	struct SDecision
	{
		bool admitted = false;
		uint32_t letGo = 0;
		// Why it is refused, or takes another's place; null when there is room.
		const char* reason = nullptr;
	};
	using LoginUnderWay = std::function<bool(uint32_t machine)>;

	// `clients` places in all (0 for no bound); the rest from `limits`; a client not logged in is let go
	// `loginTime` after its admission or logout (zero for never).
	void SetLimits(std::size_t clients, const SAdmissionLimits& limits, Clock::duration loginTime);
	void SetLoginUnderWay(LoginUnderWay underWay) { m_UnderWay = std::move(underWay); }
	const SAdmissionLimits& GetLimits() const { return m_Limits; }

	// Whether a newcomer from the address is admitted now. Beyond its address's or its network's bound, or
	// when the places are full, it takes the place of a client not logged in past LOGIN_GRACE whose login
	// is not under way: of its own address, or network, when that is beyond its bound; else of the network
	// that holds the most places not logged in, of its address that holds the most, the oldest. Otherwise
	// it is refused.
	SDecision Decide(uint32_t address, Clock::time_point now) const;
	void Add(uint32_t machine, uint32_t address, Clock::time_point now);
	void Remove(uint32_t machine);
	// A user logged in (true) or out (false) over the machine's connection.
	void SetLoggedIn(uint32_t machine, bool loggedIn, Clock::time_point now);
	// The clients not logged in whose time is over and whose login is not under way: to be let go.
	std::vector<uint32_t> TakeLate(Clock::time_point now);

	bool IsLoginUnderWay(uint32_t machine) const { return m_UnderWay && m_UnderWay(machine); }
	std::size_t GetCount() const { return m_Places.size(); }
	std::size_t GetNotLoggedInCount() const { return m_NotLoggedIn; }
	const std::unordered_map<uint32_t, SPlace>& GetPlaces() const { return m_Places; }

private:
	void MarkNotLoggedIn(uint32_t machine, SPlace& place, Clock::time_point now);
	// The client whose place a newcomer takes among those not logged in past the grace whose login is not
	// under way and that `within` accepts; 0 when none.
	uint32_t FindLate(Clock::time_point now, const std::function<bool(const SPlace&)>& within) const;

	std::size_t m_Clients = 0;
	SAdmissionLimits m_Limits;
	Clock::duration m_LoginTime = Clock::duration::zero();
	std::unordered_map<uint32_t, SPlace> m_Places;
	std::size_t m_NotLoggedIn = 0;
	// The deadlines of the clients not logged in, in the order they were set; stale ones are passed over.
	std::deque<std::pair<uint32_t, Clock::time_point>> m_Deadlines;
	LoginUnderWay m_UnderWay;
};
