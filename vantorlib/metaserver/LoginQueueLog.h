// The login queue's lines about failed and refused logins, kept in bounds per address as every client's
// lines are: the first few lines of an address within a minute are written whole, the rest only counted,
// and their count is written in one line once the minute is over. An address that guesses or floods fills
// no disk.
#pragma once

#include "metaserver/ClientLog.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CLoginQueueLog
{
public:
	using Clock = CClientLog::Clock;

	// The lines of one address written whole within a minute.
	static constexpr std::size_t LINES_PER_MINUTE = CClientLog::LINES_PER_MINUTE;

	// Writes the line about the address to the lobby's log, or counts it. The host is in network byte order.
	void Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now);
	// Writes the counts of the minutes that are over and forgets their addresses.
	void Flush(Clock::time_point now) { m_Lines.Flush(now); }
	// Writes every count now.
	void FlushAll() { m_Lines.FlushAll(); }

private:
	CClientLog m_Lines{"failed or refused logins"};
};
