// The login queue's lines about failed and refused logins, kept in bounds as every client's lines are: the first few
// lines of an address, or of an account, within a minute are written whole, the rest only counted, and their count is
// written in one line once the minute is over. An address that guesses or floods fills no disk. The lines about an
// account that exists (one a wrong password was given for lately) are the account's: they have a bound of their own,
// so that logins with junk or unknown names from countless addresses never hide them, and beyond it they are summed
// for the account each minute with the addresses and networks they came from ("43 more failed or refused logins for
// user victim within a minute, from 43 addresses of 3 networks").
#pragma once

#include "metaserver/ClientLog.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

class CLoginQueueLog
{
public:
	using Clock = CClientLog::Clock;

	// The lines of one address, or one account, written whole within a minute.
	static constexpr std::size_t LINES_PER_MINUTE = CClientLog::LINES_PER_MINUTE;
	// The accounts remembered as given a wrong password, for as long as a failure counts.
	static constexpr std::size_t MAX_ACCOUNTS = 65536;
	static constexpr std::chrono::seconds ACCOUNT_MEMORY{600};

	// Writes the line about the address to the lobby's log, or counts it. The host is in network byte order.
	void Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now);
	// The same for a login for the account: a line of the account's when a wrong password was given for it (exists),
	// now or lately; else of the address.
	void Write(uint32_t host, const std::string& account, bool exists, int sourceLine, const std::string& text, Clock::time_point now);
	// Writes the counts of the minutes that are over and forgets their addresses and accounts.
	void Flush(Clock::time_point now);
	// Writes every count now.
	void FlushAll() { m_Lines.FlushAll(); }

private:
	CClientLog m_Lines{"failed or refused logins", LINES_PER_MINUTE, CClientLog::SERVER_LINES_PER_MINUTE, "for"};
	// The accounts a wrong password was given for, with the latest time.
	std::unordered_map<std::string, Clock::time_point> m_Accounts;
};
