#include "metaserver/AdmissionInvariants.h"

#include "network/TcpSocket.h"

#include <unordered_map>

namespace
{
	// Adds the breach when the count is past its bound; `what` tells what was counted.
	template <class What>
	void CheckBound(std::vector<std::string>& breaches, const What& what, std::size_t count, std::size_t bound)
	{
		if (count > bound)
			breaches.push_back(std::string(what()) + ": " + std::to_string(count) + " past the bound of " + std::to_string(bound));
	}
}

std::vector<std::string> CAdmissionInvariants::FindBreaches(const CLoginPlaces& places, const CLoginQueue& logins, Clock::time_point now)
{
	std::vector<std::string> breaches;
	const SAdmissionLimits& limits = places.GetLimits();
	// The places: in all, of an address, and not logged in, in all and of a network.
	std::unordered_map<uint32_t, std::size_t> byAddress;
	std::unordered_map<uint32_t, std::size_t> notLoggedInByNetwork;
	for (const auto& [machine, place] : places.GetPlaces())
	{
		++byAddress[place.address];
		if (place.logins == 0)
			++notLoggedInByNetwork[CTcpSocket::AddressNetwork(place.address)];
	}
	for (const auto& [address, count] : byAddress)
		CheckBound(breaches, [&] { return "clients of " + CTcpSocket::AddressText(address); }, count, SAdmissionLimits::PLACES_PER_ADDRESS);
	if (limits.notLoggedIn > 0)
	{
		CheckBound(breaches, [&] { return "clients not logged in"; }, places.GetNotLoggedInCount(), limits.notLoggedIn);
		for (const auto& [network, count] : notLoggedInByNetwork)
			CheckBound(breaches, [&] { return "clients not logged in of the network of " + CTcpSocket::AddressText(network); }, count, limits.networkPlaces);
	}
	// The logins under way: in all, the strangers' in all and of each network, the owners'; each within
	// its time, each holding its connection's place; the places they hold.
	const SAdmissionLimits& bounds = logins.GetLimits();
	CheckBound(breaches, [&] { return "strangers' logins under way"; }, logins.GetStrangersUnderWay(), bounds.strangersUnderWay);
	CheckBound(breaches, [&] { return "owners' logins under way"; }, logins.GetOwnersUnderWay(), bounds.ownersUnderWay);
	CheckBound(breaches, [&] { return "strangers' logins under way from addresses that failed"; }, logins.GetFailingUnderWay(), bounds.failingUnderWay);
	std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> waitingByAccount;
	std::unordered_map<uint32_t, std::size_t> strangersByNetwork;
	std::unordered_map<std::string, std::size_t> strangersByAccount;
	std::size_t placesHeld = 0;
	for (const CLoginQueue::SUnderWay& login : logins.ListUnderWay())
	{
		if (now - login.since >= CLoginQueue::LONGEST_LOGIN_WAIT)
			breaches.push_back("the login of machine " + std::to_string(login.machine) + " for " + login.name + " under way since "
				+ std::to_string(std::chrono::duration<double>(now - login.since).count()) + " s");
		if (!login.owner)
		{
			++strangersByNetwork[CTcpSocket::AddressNetwork(login.host)];
			++strangersByAccount[login.name];
		}
		if (login.waiting)
			++(login.owner ? waitingByAccount[login.name].first : waitingByAccount[login.name].second);
		if (login.machine == 0)
			continue;
		const auto place = places.GetPlaces().find(static_cast<uint32_t>(login.machine));
		if (place == places.GetPlaces().end())
			breaches.push_back("the login of machine " + std::to_string(login.machine) + " for " + login.name + " is under way, its connection let go");
		else if (place->second.logins == 0)
			++placesHeld;
	}
	for (const auto& [network, count] : strangersByNetwork)
		CheckBound(breaches, [&] { return "strangers' logins under way of the network of " + CTcpSocket::AddressText(network); }, count, bounds.strangersPerNetwork);
	// An account's strangers hold at most an equal share of the strangers' bound with one account more than
	// those that had any when they came: half of it at most.
	for (const auto& [account, count] : strangersByAccount)
		CheckBound(breaches, [&] { return "strangers' logins under way for " + account; }, count, std::max<std::size_t>(1, bounds.strangersUnderWay / 2));
	for (const auto& [account, waiting] : waitingByAccount)
	{
		CheckBound(breaches, [&] { return "owners' logins waiting for " + account; }, waiting.first, CLoginQueue::MAX_WAITING_KNOWN);
		CheckBound(breaches, [&] { return "strangers' logins waiting for " + account; }, waiting.second, CLoginQueue::MAX_WAITING_STRANGERS);
	}
	CheckBound(breaches, [&] { return "places held by logins under way"; }, placesHeld, bounds.UnderWay());
	return breaches;
}
