/*
 * Asks the system for the host name and for an interface address and keeps both answers in globals
 * behind one mutex. An empty answer is not kept, so a failed lookup is tried again on the next
 * call.
 */
#include "network/OwnAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <mutex>
#include <netinet/in.h>
#include <unistd.h>

namespace
{
	std::mutex g_OwnAddressMutex;
	std::string g_HostName;
	std::string g_AddressText;

	// The loopback interface and its 127.0.0.0/8 addresses (a host name resolves to 127.0.1.1 on
	// Debian) are of no use to another machine.
	bool IsLoopback(const sockaddr_in& address)
	{
		return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
	}

	std::string FindInterfaceAddress()
	{
		ifaddrs* interfaces = nullptr;
		if (getifaddrs(&interfaces) != 0)
			return {};
		std::string text;
		for (ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
		{
			if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
				continue;
			const sockaddr_in& address = *reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
			if (IsLoopback(address))
				continue;
			char buffer[INET_ADDRSTRLEN] = {};
			if (inet_ntop(AF_INET, &address.sin_addr, buffer, sizeof(buffer)) != nullptr)
			{
				text = buffer;
				break;
			}
		}
		freeifaddrs(interfaces);
		return text;
	}
}

std::string GetOwnHostName()
{
	std::lock_guard<std::mutex> lock(g_OwnAddressMutex);
	if (g_HostName.empty())
	{
		// One byte is held back, so the zeroed buffer still ends the name when it is cut short.
		char name[256] = {};
		if (gethostname(name, sizeof(name) - 1) == 0)
			g_HostName = name;
	}
	return g_HostName;
}

std::string GetOwnAddressText()
{
	// Without a host name no address is given. This call must come before the lock below: it takes
	// the same mutex, which is not recursive.
	if (GetOwnHostName().empty())
		return {};
	std::lock_guard<std::mutex> lock(g_OwnAddressMutex);
	if (g_AddressText.empty())
		g_AddressText = FindInterfaceAddress();
	return g_AddressText;
}
