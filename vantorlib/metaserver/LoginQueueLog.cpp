#include "metaserver/LoginQueueLog.h"

#include "core/Log.h"
#include "network/TcpSocket.h"

namespace
{
	constexpr std::chrono::minutes LOGIN_LOG_PERIOD{1};
}

void CLoginQueueLog::Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now)
{
	auto found = m_Addresses.find(host);
	if (found == m_Addresses.end() && m_Addresses.size() >= MAX_ADDRESSES)
		Flush(now);
	if (found == m_Addresses.end() && m_Addresses.size() >= MAX_ADDRESSES)
	{
		// Too many addresses at once: their lines are only counted, together.
		if (m_Others.counted == 0)
			m_Others.since = now;
		++m_Others.counted;
		return;
	}
	if (found == m_Addresses.end())
		found = m_Addresses.emplace(host, SAddress{now}).first;
	SAddress& address = found->second;
	if (now - address.since >= LOGIN_LOG_PERIOD)
	{
		WriteCount(CTcpSocket::AddressText(host), address);
		address = SAddress{now};
	}
	if (address.written >= LINES_PER_MINUTE)
	{
		++address.counted;
		return;
	}
	++address.written;
	CLog("metaservercommands", sourceLine, LOG_METASERVER) << text << std::endl;
}

void CLoginQueueLog::Flush(Clock::time_point now)
{
	std::erase_if(m_Addresses, [now](const auto& item) {
		if (now - item.second.since < LOGIN_LOG_PERIOD)
			return false;
		WriteCount(CTcpSocket::AddressText(item.first), item.second);
		return true;
	});
	if (m_Others.counted > 0 && now - m_Others.since >= LOGIN_LOG_PERIOD)
		FlushOthers();
}

void CLoginQueueLog::FlushAll()
{
	for (const auto& [host, address] : m_Addresses)
		WriteCount(CTcpSocket::AddressText(host), address);
	m_Addresses.clear();
	FlushOthers();
}

void CLoginQueueLog::FlushOthers()
{
	WriteCount("other addresses", m_Others);
	m_Others = SAddress{};
}

void CLoginQueueLog::WriteCount(const std::string& from, const SAddress& address)
{
	if (address.counted == 0)
		return;
	CLog("metaservercommands", __LINE__, LOG_METASERVER) << address.counted << " more failed or refused logins from " << from
														 << " within a minute" << std::endl;
}
