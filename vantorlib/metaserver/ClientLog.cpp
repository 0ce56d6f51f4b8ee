#include "metaserver/ClientLog.h"

#include "core/Log.h"
#include "network/TcpSocket.h"

#include <algorithm>

namespace
{
	constexpr std::chrono::minutes CLIENT_LOG_PERIOD{1};
}

CClientLog::CClientLog(std::string counted, std::size_t linesPerMinute, std::size_t serverLinesPerMinute)
	: m_Counted(std::move(counted))
	, m_LinesPerMinute(linesPerMinute)
	, m_ServerLinesPerMinute(serverLinesPerMinute)
	, m_Now(Clock::now())
{
}

std::string CClientLog::AccountClient(const std::string& name)
{
	return "user " + name;
}

std::string CClientLog::AddressClient(uint32_t host)
{
	return CTcpSocket::AddressText(host);
}

void CClientLog::Write(const std::string& client, const char* sourceFile, int sourceLine, const std::string& text, Clock::time_point now)
{
	m_Now = std::max(m_Now, now);
	auto found = m_Clients.find(client);
	if (found == m_Clients.end() && m_Clients.size() >= MAX_CLIENTS)
		Flush(now);
	if (found == m_Clients.end() && m_Clients.size() >= MAX_CLIENTS)
	{
		// Too many clients at once: their lines are only counted, together.
		if (m_Others.counted == 0)
			m_Others.since = now;
		++m_Others.counted;
		return;
	}
	if (found == m_Clients.end())
		found = m_Clients.emplace(client, SClient{now}).first;
	SClient& entry = found->second;
	if (now - entry.since >= CLIENT_LOG_PERIOD)
	{
		WriteCount(client, entry);
		entry = SClient{now};
	}
	if (entry.written >= m_LinesPerMinute)
	{
		++entry.counted;
		return;
	}
	if (!TakeServerLine(now))
		return;
	++entry.written;
	CLog(sourceFile, sourceLine, LOG_METASERVER) << text << std::endl;
}

bool CClientLog::TakeServerLine(Clock::time_point now)
{
	FlushServer(now, false);
	if (m_Server.written < m_ServerLinesPerMinute)
	{
		++m_Server.written;
		return true;
	}
	++m_Server.counted;
	return false;
}

void CClientLog::FlushServer(Clock::time_point now, bool force)
{
	if (!force && now - m_Server.since < CLIENT_LOG_PERIOD)
		return;
	if (m_Server.counted > 0)
	{
		CLog("metaservercommands", __LINE__, LOG_METASERVER) << m_Server.counted << " " << m_Counted
															 << " left out within a minute: too many for the log" << std::endl;
	}
	m_Server = SClient{now};
}

void CClientLog::Flush(Clock::time_point now)
{
	m_Now = std::max(m_Now, now);
	std::erase_if(m_Clients, [this, now](const auto& item) {
		if (now - item.second.since < CLIENT_LOG_PERIOD)
			return false;
		WriteCount(item.first, item.second);
		return true;
	});
	if (m_Others.counted > 0 && now - m_Others.since >= CLIENT_LOG_PERIOD)
		FlushOthers();
	FlushServer(now, false);
}

void CClientLog::FlushAll()
{
	for (const auto& [client, entry] : m_Clients)
		WriteCount(client, entry);
	m_Clients.clear();
	FlushOthers();
	FlushServer(m_Now, true);
}

void CClientLog::FlushOthers()
{
	WriteCount("other clients", m_Others);
	m_Others = SClient{};
}

void CClientLog::WriteCount(const std::string& from, const SClient& client)
{
	// A count line is a line of the log as any other: beyond the bound of all clients its lines are counted there.
	if (client.counted == 0)
		return;
	if (!TakeServerLine(m_Now))
	{
		m_Server.counted += client.counted - 1;
		return;
	}
	CLog("metaservercommands", __LINE__, LOG_METASERVER) << client.counted << " more " << m_Counted << " from " << from << " within a minute"
														 << std::endl;
}
