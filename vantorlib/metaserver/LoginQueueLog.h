// The login queue's lines about failed and refused logins, kept in bounds per address: the first few
// lines of an address within a minute are written whole, the rest only counted, and their count is
// written in one line once the minute is over. An address that guesses or floods fills no disk.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

class CLoginQueueLog
{
public:
	using Clock = std::chrono::steady_clock;

	// The lines of one address written whole within a minute.
	static constexpr std::size_t LINES_PER_MINUTE = 5;
	// The addresses counted one by one at most; the lines of further addresses are counted together.
	static constexpr std::size_t MAX_ADDRESSES = 65536;

	// Writes the line about the address to the lobby's log, or counts it. The host is in network byte order.
	void Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now);
	// Writes the counts of the minutes that are over and forgets their addresses.
	void Flush(Clock::time_point now);
	// Writes every count now.
	void FlushAll();

private:
	struct SAddress
	{
		Clock::time_point since;
		std::size_t written = 0;
		std::size_t counted = 0;
	};

	void FlushOthers();
	static void WriteCount(const std::string& from, const SAddress& address);

	std::unordered_map<uint32_t, SAddress> m_Addresses;
	// The lines of addresses beyond the bound.
	SAddress m_Others;
};
