#include "metaserver/SendBudgets.h"

#include <algorithm>

CSendBudgets::CSendBudgets(Clock clock)
	: m_Clock(clock ? std::move(clock) : Clock([] { return CTokenBucket::Clock::now(); }))
	, m_Server(SERVER_SIZE, SERVER_PER_SECOND, m_Clock())
{
}

uint64_t CSendBudgets::GetSpentLately(int32_t account)
{
	const CTokenBucket::Clock::time_point now = m_Clock();
	return ACCOUNT_SIZE - Account(account, now).GetAvailable(now);
}

CTokenBucket& CSendBudgets::Account(int32_t account, CTokenBucket::Clock::time_point now)
{
	return m_Accounts.Get(
		account, [now] { return CTokenBucket(ACCOUNT_SIZE, ACCOUNT_PER_SECOND, now); },
		[now](CTokenBucket& budget) { return budget.GetAvailable(now) == budget.GetSize(); });
}

bool CSendBudgets::Spend(int32_t account, uint64_t bytes, bool queued)
{
	const CTokenBucket::Clock::time_point now = m_Clock();
	CTokenBucket& budget = Account(account, now);
	const uint64_t available = budget.GetAvailable(now);
	// The reserve in the proportion of his budget that the account spent lately.
	const uint64_t spentShare = static_cast<uint64_t>(static_cast<double>(SERVER_RESERVE) * static_cast<double>(ACCOUNT_SIZE - available) / ACCOUNT_SIZE);
	const uint64_t reserve = queued ? std::max(spentShare, QUEUED_RESERVE) : spentShare;
	if (available < bytes || m_Server.GetAvailable(now) < bytes + reserve)
		return false;
	budget.Take(bytes, now);
	m_Server.Take(bytes, now);
	return true;
}
