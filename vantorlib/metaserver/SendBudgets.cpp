#include "metaserver/SendBudgets.h"

CSendBudgets::CSendBudgets(Clock clock)
	: m_Clock(clock ? std::move(clock) : Clock([] { return CTokenBucket::Clock::now(); }))
	, m_Server(SERVER_SIZE, SERVER_PER_SECOND, m_Clock())
{
}

CTokenBucket& CSendBudgets::Account(int32_t account, CTokenBucket::Clock::time_point now)
{
	return m_Accounts.Get(
		account, [now] { return CTokenBucket(ACCOUNT_SIZE, ACCOUNT_PER_SECOND, now); },
		[now](CTokenBucket& budget) { return budget.GetAvailable(now) == budget.GetSize(); });
}

bool CSendBudgets::Spend(int32_t account, uint64_t bytes)
{
	const CTokenBucket::Clock::time_point now = m_Clock();
	CTokenBucket& budget = Account(account, now);
	if (budget.GetAvailable(now) < bytes || m_Server.GetAvailable(now) < bytes)
		return false;
	budget.Take(bytes, now);
	m_Server.Take(bytes, now);
	return true;
}
