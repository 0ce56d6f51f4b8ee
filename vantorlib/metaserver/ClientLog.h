// Lines that clients cause in the lobby's log, kept in bounds per client (an account or an address): the
// first few lines of a client within a minute are written whole, the rest only counted, and their count is
// written in one line once the minute is over. However fast a client asks, he adds a few lines a minute.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

class CClientLog
{
public:
	using Clock = std::chrono::steady_clock;

	// The lines of one client written whole within a minute, unless the log is made with another bound.
	static constexpr std::size_t LINES_PER_MINUTE = 5;
	// The clients counted one by one at most; the lines of further clients are counted together.
	static constexpr std::size_t MAX_CLIENTS = 65536;

	// The count line says what it counts: "<count> more <counted> from <client> within a minute".
	explicit CClientLog(std::string counted, std::size_t linesPerMinute = LINES_PER_MINUTE);

	// The client of an account, and of an address (in network byte order), as the count line names them.
	static std::string AccountClient(const std::string& name);
	static std::string AddressClient(uint32_t host);

	// Writes the line of the client to the lobby's log under the source file and line, or counts it.
	void Write(const std::string& client, const char* sourceFile, int sourceLine, const std::string& text, Clock::time_point now);
	// Writes the counts of the minutes that are over and forgets their clients.
	void Flush(Clock::time_point now);
	// Writes every count now.
	void FlushAll();

private:
	struct SClient
	{
		Clock::time_point since;
		std::size_t written = 0;
		std::size_t counted = 0;
	};

	void FlushOthers();
	void WriteCount(const std::string& from, const SClient& client) const;

	std::string m_Counted;
	std::size_t m_LinesPerMinute;
	std::unordered_map<std::string, SClient> m_Clients;
	// The lines of clients beyond the bound.
	SClient m_Others;
};
