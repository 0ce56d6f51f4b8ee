/*
 * Bounds what clients can add to the log. Write puts a line through two limits, the client's own
 * and that of all clients of his kind, and either logs it or adds it to a count. Counts come out
 * when a client writes again after his minute, or through Flush and FlushAll. Count lines pass the
 * limits per kind too, so WriteCount may add to a sum that FlushServer writes later. Minutes run
 * from each entry's own start, not from the clock's full minute.
 */
#include "metaserver/ClientLog.h"

#include "core/Log.h"
#include "network/TcpSocket.h"

#include <arpa/inet.h>

#include <algorithm>

namespace
{
	constexpr std::chrono::minutes CLIENT_LOG_PERIOD{1};
}

CClientLog::CClientLog(std::string counted, std::size_t linesPerMinute, std::size_t serverLinesPerMinute, std::string accountRelation)
	: m_Counted(std::move(counted))
	, m_LinesPerMinute(linesPerMinute)
	, m_AccountRelation(std::move(accountRelation))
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

// The prefix alone decides which bounds and which wording a client gets, so it must match what
// AccountClient puts in front.
bool CClientLog::IsAccountClient(const std::string& client)
{
	return client.starts_with("user ");
}

void CClientLog::Write(const std::string& client, const char* sourceFile, int sourceLine, const std::string& text, Clock::time_point now,
	std::optional<uint32_t> from)
{
	m_Now = std::max(m_Now, now);
	auto found = m_Clients.find(client);
	// A full table is first cleared of clients whose minute is over, which may make room for this
	// one.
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
		// The count must be written before the entry is reset, or it would be lost.
		WriteCount(client, entry);
		entry = SClient{now};
	}
	const EKind kind = IsAccountClient(client) ? KIND_ACCOUNT : KIND_ADDRESS;
	// The client's own bound is tested first, so that a client beyond it uses up none of the lines
	// all clients share. With the default of 5, his sixth line within the minute is only counted.
	const bool whole = entry.written < m_LinesPerMinute && TakeServerLine(kind, now);
	if (whole)
	{
		++entry.written;
		CLog(sourceFile, sourceLine, LOG_METASERVER) << text << std::endl;
	}
	else if (entry.written >= m_LinesPerMinute || kind == KIND_ACCOUNT)
	{
		// An account's line beyond the bound of all accounts is counted with him, to be named in his count line.
		++entry.counted;
		NoteSource(entry, from);
	}
	else
		++m_Server[kind].counted;
}

void CClientLog::NoteSource(SClient& client, std::optional<uint32_t> from)
{
	if (!from || client.addresses.size() >= MAX_SOURCES)
		return;
	client.addresses.insert(*from);
	// In host byte order the shift drops the last octet, so addresses that differ only there count
	// as one network. Without ntohl a little-endian machine would drop the first octet instead.
	client.networks.insert(ntohl(*from) >> 8);
}

bool CClientLog::TakeServerLine(EKind kind, Clock::time_point now)
{
	// A minute that is over must be closed first, or its used-up bound would still turn this line
	// away.
	FlushServer(now, false);
	if (m_Server[kind].written >= m_ServerLinesPerMinute)
		return false;
	++m_Server[kind].written;
	return true;
}

void CClientLog::FlushServer(Clock::time_point now, bool force)
{
	for (int kind = 0; kind < KIND_COUNT; ++kind)
	{
		SClient& server = m_Server[kind];
		if (!force && now - server.since < CLIENT_LOG_PERIOD)
			continue;
		if (server.counted > 0)
		{
			// This line goes straight to the log without TakeServerLine, so it comes on top of the
			// bound it reports on.
			CLog log("metaservercommands", __LINE__, LOG_METASERVER);
			log << server.counted << " " << m_Counted << " left out within a minute: too many for the log";
			if (kind == KIND_ACCOUNT_COUNT)
				log << ", the most, " << m_MostLeftOutCount << ", " << m_AccountRelation << " " << m_MostLeftOut;
			log << std::endl;
		}
		server = SClient{now};
		if (kind == KIND_ACCOUNT_COUNT)
		{
			m_MostLeftOut.clear();
			m_MostLeftOutCount = 0;
		}
	}
}

void CClientLog::LeaveOut(EKind kind, const std::string& from, std::size_t counted)
{
	m_Server[kind].counted += counted;
	// On a tie the first account stays named: left-out counts of 7, 12 and 12 add up to 31, and
	// the first with 12 is the one told.
	if (kind == KIND_ACCOUNT_COUNT && counted > m_MostLeftOutCount)
	{
		m_MostLeftOut = from;
		m_MostLeftOutCount = counted;
	}
}

void CClientLog::Flush(Clock::time_point now)
{
	m_Now = std::max(m_Now, now);
	// WriteCount runs inside the predicate, which works because it never touches m_Clients.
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
	// Forced and last, since the counts written above may themselves have been left out and added
	// to these sums.
	FlushServer(m_Now, true);
}

void CClientLog::FlushOthers()
{
	// This name lacks the account prefix, so the line falls under the bound of the addresses.
	WriteCount("other clients", m_Others);
	m_Others = SClient{};
}

void CClientLog::WriteCount(const std::string& from, const SClient& client)
{
	if (client.counted == 0)
		return;
	// An address's count line is a line of the log as any other: beyond the bound of all addresses its lines are
	// counted there. The accounts' count lines have a bound of their own, beyond which the one with the most is named.
	const bool account = IsAccountClient(from);
	if (const EKind kind = account ? KIND_ACCOUNT_COUNT : KIND_ADDRESS; !TakeServerLine(kind, m_Now))
	{
		LeaveOut(kind, from, client.counted);
		return;
	}
	CLog log("metaservercommands", __LINE__, LOG_METASERVER);
	log << client.counted << " more " << m_Counted << " " << (account ? m_AccountRelation : "from") << " " << from << " within a minute";
	if (!client.addresses.empty())
	{
		// NoteSource stops adding at MAX_SOURCES, so a full set only gives a lower limit: 1024 is
		// told as "1024 or more".
		const char* more = client.addresses.size() >= MAX_SOURCES ? " or more" : "";
		log << ", from " << client.addresses.size() << more << (client.addresses.size() == 1 ? " address" : " addresses") << " of "
			<< client.networks.size() << more << (client.networks.size() == 1 ? " network" : " networks");
	}
	log << std::endl;
}
