// What the lobby server may still send of stored games: each account his own budget, kept for as long as the
// server runs whatever his logins, and the server one for all accounts together. A fetch spends from both; an
// account that spent much of his own lately may take the server's only down to a reserve kept for those who
// spent little, so that accounts fetching much cannot take it all. What an account lacks refuses his fetch; what
// the server lacks only delays it.
#pragma once

#include "core/TokenBucket.h"
#include "metaserver/AccountRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CSendBudgets
{
public:
	// What spending found.
	enum class ESpending
	{
		SPENT,
		// The account lacks the bytes: his fetch is refused.
		BEYOND_ACCOUNT,
		// The server lacks them, or would fall below the reserve: the fetch waits for the server's budget to refill.
		SERVER_SHORT,
	};
	// What a spending leaves of the server's budget.
	enum class EReserve
	{
		// The share of the reserve in proportion to what the account spent lately.
		SPENT_SHARE,
		// At least the reserve kept for accounts with nothing queued: more fetches of the account wait.
		QUEUED,
		// None: a fetch passed over for long takes what the server has.
		NONE,
	};

	// The bytes an account may be sent at once, and again each second: the largest answer fits, and no more than
	// the server lets wait for one client before it drops him.
	static constexpr uint64_t ACCOUNT_SIZE = 8 * 1024 * 1024;
	static constexpr uint64_t ACCOUNT_PER_SECOND = 1024 * 1024;
	// The same for all accounts together.
	static constexpr uint64_t SERVER_SIZE = 64 * 1024 * 1024;
	static constexpr uint64_t SERVER_PER_SECOND = 16 * 1024 * 1024;
	// What an account that spent all of his own budget lately leaves of the server's; one that spent part of
	// his leaves that part of it, one that spent nothing none.
	static constexpr uint64_t SERVER_RESERVE = SERVER_SIZE / 2;
	// What a fetch leaves of the server's budget while more fetches of its account wait: kept for the accounts
	// with nothing queued, so that a user who asks for one game is answered beside many who ask again and again,
	// whatever they spent lately. Twice the largest answer.
	static constexpr uint64_t QUEUED_RESERVE = SERVER_SIZE / 4;
	// The accounts whose budgets are kept at most.
	static constexpr std::size_t MAX_ACCOUNTS = 65536;

	// The time the budgets refill by; the default is the machine's steady clock.
	using Clock = std::function<CTokenBucket::Clock::time_point()>;
	explicit CSendBudgets(Clock clock = Clock());

	// What spending the bytes now would find, taking nothing: the account lacks them, or the server lacks them or
	// would fall below the reserve the spending leaves.
	ESpending Afford(int32_t account, uint64_t bytes, EReserve reserve);
	// Takes the bytes from the account's budget and the server's together when they afford them; what it found.
	ESpending Spend(int32_t account, uint64_t bytes, EReserve reserve);
	// What the server may send now, reserve and all.
	uint64_t GetServerAvailable();
	// The time by the budgets' clock.
	CTokenBucket::Clock::time_point Now() const { return m_Clock(); }

private:
	CTokenBucket& Account(int32_t account, CTokenBucket::Clock::time_point now);
	ESpending Afford(CTokenBucket& budget, uint64_t bytes, EReserve reserve, CTokenBucket::Clock::time_point now);

	Clock m_Clock;
	CAccountRecords<CTokenBucket> m_Accounts{MAX_ACCOUNTS};
	CTokenBucket m_Server;
};
