// Lines that clients cause in the lobby's log, kept in bounds per client (an account or an address) and for all
// clients together: the first few lines of a client within a minute are written whole, the rest only counted, and
// their count is written in one line once the minute is over. However fast a client asks, he adds a few lines a
// minute. Accounts and addresses each have a bound of their own for all of them together, so that lines from
// countless addresses never crowd out those about accounts: however many addresses ask, they add at most a bound of
// lines a minute in all (counts included), and one line more with the count of the lines left out beyond it. The
// lines about an account beyond the bound are counted with the account, in its count line with the addresses and
// networks its counted lines came from. The accounts' count lines have a bound of the same size of their own: beyond
// it their counts are summed in one line a minute that names the account with the most of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class CClientLog
{
public:
	using Clock = std::chrono::steady_clock;

	// The lines of one client written whole within a minute, unless the log is made with another bound.
	static constexpr std::size_t LINES_PER_MINUTE = 5;
	// The lines of all clients of a kind written within a minute, unless the log is made with another bound: for
	// the addresses, counts included; for the accounts, and again for the accounts' count lines.
	static constexpr std::size_t SERVER_LINES_PER_MINUTE = 600;
	// The clients counted one by one at most; the lines of further clients are counted together.
	static constexpr std::size_t MAX_CLIENTS = 65536;

	// The addresses and networks an account's count line tells apart at most.
	static constexpr std::size_t MAX_SOURCES = 1024;

	// The count line says what it counts: "<count> more <counted> from <client> within a minute" (of an account
	// "<relation> <client>", and with ", from <A> addresses of <N> networks" when its lines named them); the line of
	// the lines left out for all clients: "<count> <counted> left out within a minute: too many for the log", for
	// the accounts' count lines followed by ", the most, <count>, <relation> <client>".
	explicit CClientLog(std::string counted, std::size_t linesPerMinute = LINES_PER_MINUTE, std::size_t serverLinesPerMinute = SERVER_LINES_PER_MINUTE,
		std::string accountRelation = "from");

	// The client of an account, and of an address (in network byte order), as the count line names them.
	static std::string AccountClient(const std::string& name);
	static std::string AddressClient(uint32_t host);
	static bool IsAccountClient(const std::string& client);

	// Writes the line of the client to the lobby's log under the source file and line, or counts it. The address it
	// came from (in network byte order), when given, is told in the client's count line.
	void Write(const std::string& client, const char* sourceFile, int sourceLine, const std::string& text, Clock::time_point now,
		std::optional<uint32_t> from = std::nullopt);
	// Writes the counts of the minutes that are over and forgets their clients.
	void Flush(Clock::time_point now);
	// Writes every count now.
	void FlushAll();

private:
	// Accounts and addresses, and the accounts' count lines: each kind with its bound for all clients of it.
	enum EKind
	{
		KIND_ADDRESS,
		KIND_ACCOUNT,
		KIND_ACCOUNT_COUNT,
		KIND_COUNT
	};

	struct SClient
	{
		Clock::time_point since;
		std::size_t written = 0;
		std::size_t counted = 0;
		// The addresses the counted lines came from, and their networks (IPv4 /24), MAX_SOURCES at most.
		std::unordered_set<uint32_t> addresses{};
		std::unordered_set<uint32_t> networks{};
	};

	void FlushOthers();
	void WriteCount(const std::string& from, const SClient& client);
	// Sums the count of the client, left out beyond the bound of its kind.
	void LeaveOut(EKind kind, const std::string& from, std::size_t counted);
	// Whether one line more fits the bound of all clients of the kind now; one beyond it is counted there instead.
	bool TakeServerLine(EKind kind, Clock::time_point now);
	// Writes the count of the lines left out for all clients, once their minute is over (or now when forced).
	void FlushServer(Clock::time_point now, bool force);
	static void NoteSource(SClient& client, std::optional<uint32_t> from);

	std::string m_Counted;
	std::size_t m_LinesPerMinute;
	std::string m_AccountRelation;
	std::unordered_map<std::string, SClient> m_Clients;
	// The lines of clients beyond the bound.
	SClient m_Others;
	std::size_t m_ServerLinesPerMinute;
	// The lines of all clients of each kind within the present minute: written, and left out beyond the bound; the
	// account whose count line was left out with the most in it, and that count.
	SClient m_Server[KIND_COUNT];
	std::string m_MostLeftOut;
	std::size_t m_MostLeftOutCount = 0;
	// The time of the latest write or flush, for the counts written with no time at hand.
	Clock::time_point m_Now;
};
