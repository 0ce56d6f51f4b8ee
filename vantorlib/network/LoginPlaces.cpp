/*
 * Keeps one entry per admitted client with the number of users logged in over it, and from these
 * judges newcomers and picks who must go. Decide only names a client to let go; the caller has to
 * Remove it and Add the newcomer. MarkNotLoggedIn starts a fresh waiting time on admission and on
 * the last logout, and TakeLate reads those deadlines in order. m_NotLoggedIn must change with
 * each such step, or the bound in Decide goes wrong.
 */
#include "network/LoginPlaces.h"

#include "network/TcpSocket.h"

#include <tuple>

void CLoginPlaces::SetLimits(std::size_t clients, const SAdmissionLimits& limits, Clock::duration loginTime)
{
	m_Clients = clients;
	m_Limits = limits;
	m_LoginTime = std::max(Clock::duration::zero(), loginTime);
}

CLoginPlaces::SDecision CLoginPlaces::Decide(uint32_t address, Clock::time_point now) const
{
	const uint32_t network = CTcpSocket::AddressNetwork(address);
	std::size_t ofAddress = 0;
	std::size_t ofNetwork = 0;
	for (const auto& [machine, place] : m_Places)
	{
		ofAddress += place.address == address ? 1 : 0;
		// An address counts all its clients, logged in or not, but a network only those not logged
		// in.
		ofNetwork += place.logins == 0 && CTcpSocket::AddressNetwork(place.address) == network ? 1 : 0;
	}
	const bool full = (m_Clients > 0 && m_Places.size() >= m_Clients) || (m_Limits.notLoggedIn > 0 && m_NotLoggedIn >= m_Limits.notLoggedIn);
	SDecision decision;
	if (ofAddress >= SAdmissionLimits::PLACES_PER_ADDRESS)
	{
		decision.letGo = FindLate(now, [address](const SPlace& place) { return place.address == address; });
		decision.reason = "too many clients at its address";
	}
	else if (m_Limits.notLoggedIn > 0 && ofNetwork >= m_Limits.networkPlaces)
	{
		decision.letGo = FindLate(now, [network](const SPlace& place) { return CTcpSocket::AddressNetwork(place.address) == network; });
		decision.reason = "too many clients not logged in from its network";
	}
	else if (full)
	{
		decision.letGo = FindLate(now, [](const SPlace&) { return true; });
		decision.reason = "the places are full";
	}
	decision.admitted = decision.reason == nullptr || decision.letGo != 0;
	return decision;
}

uint32_t CLoginPlaces::FindLate(Clock::time_point now, const std::function<bool(const SPlace&)>& within) const
{
	// The places not logged in that each network and address holds now.
	std::unordered_map<uint32_t, std::size_t> byNetwork;
	std::unordered_map<uint32_t, std::size_t> byAddress;
	for (const auto& [machine, place] : m_Places)
	{
		if (place.logins > 0)
			continue;
		++byNetwork[CTcpSocket::AddressNetwork(place.address)];
		++byAddress[place.address];
	}
	uint32_t chosen = 0;
	std::tuple<std::size_t, std::size_t, Clock::duration, uint32_t> best{};
	for (const auto& [machine, place] : m_Places)
	{
		if (place.logins > 0 || now - place.since < LOGIN_GRACE || !within(place) || IsLoginUnderWay(machine))
			continue;
		// Tuples compare from the left, so a network holding 5 such places loses one before a
		// network holding 3, whatever the ages. The inverted id settles a full tie for the lower
		// machine id.
		const auto rank = std::make_tuple(byNetwork[CTcpSocket::AddressNetwork(place.address)], byAddress[place.address], now - place.since, ~machine);
		if (chosen == 0 || rank > best)
		{
			best = rank;
			chosen = machine;
		}
	}
	return chosen;
}

void CLoginPlaces::Add(uint32_t machine, uint32_t address, Clock::time_point now)
{
	SPlace& place = m_Places[machine];
	place.address = address;
	MarkNotLoggedIn(machine, place, now);
}

void CLoginPlaces::Remove(uint32_t machine)
{
	const auto found = m_Places.find(machine);
	if (found == m_Places.end())
		return;
	if (found->second.logins == 0)
		--m_NotLoggedIn;
	m_Places.erase(found);
}

void CLoginPlaces::SetLoggedIn(uint32_t machine, bool loggedIn, Clock::time_point now)
{
	const auto found = m_Places.find(machine);
	if (found == m_Places.end())
		return;
	SPlace& place = found->second;
	if (loggedIn)
	{
		// Only the first login changes the count: with two users on one connection, logins goes 0,
		// 1, 2 and m_NotLoggedIn drops once.
		if (place.logins++ == 0)
			--m_NotLoggedIn;
		return;
	}
	if (place.logins == 0 || --place.logins > 0)
		return;
	MarkNotLoggedIn(machine, place, now);
}

void CLoginPlaces::MarkNotLoggedIn(uint32_t machine, SPlace& place, Clock::time_point now)
{
	++m_NotLoggedIn;
	place.since = now;
	// Without a login time no deadline is stored, so a client marked now stays without one even if
	// SetLimits sets a time later.
	if (m_LoginTime > Clock::duration::zero())
		m_Deadlines.emplace_back(machine, now);
}

std::vector<uint32_t> CLoginPlaces::TakeLate(Clock::time_point now)
{
	std::vector<uint32_t> late;
	// Those past their time whose login is under way wait for its answer, at the front.
	std::vector<std::pair<uint32_t, Clock::time_point>> answering;
	while (!m_Deadlines.empty())
	{
		const auto [machine, since] = m_Deadlines.front();
		const auto found = m_Places.find(machine);
		// An entry counts only while its start time still matches: after a login and logout the
		// place has a newer one, and the old entry is discarded.
		if (found != m_Places.end() && found->second.logins == 0 && found->second.since == since)
		{
			// Entries stand in time order, so the first one not yet due ends the search.
			if (now - since < m_LoginTime)
				break;
			if (IsLoginUnderWay(machine))
				answering.emplace_back(machine, since);
			else
				late.push_back(machine);
		}
		m_Deadlines.pop_front();
	}
	m_Deadlines.insert(m_Deadlines.begin(), answering.begin(), answering.end());
	return late;
}
