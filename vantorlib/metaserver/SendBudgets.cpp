#include "metaserver/SendBudgets.h"

#include <algorithm>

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

CSendBudgets::ESpending CSendBudgets::Afford(CTokenBucket& budget, uint64_t bytes, EReserve reserve, CTokenBucket::Clock::time_point now)
{
	const uint64_t available = budget.GetAvailable(now);
	if (available < bytes)
		return ESpending::BEYOND_ACCOUNT;
	// The reserve in the proportion of his budget that the account spent lately.
	const uint64_t spentShare = static_cast<uint64_t>(static_cast<double>(SERVER_RESERVE) * static_cast<double>(ACCOUNT_SIZE - available) / ACCOUNT_SIZE);
	const uint64_t left = reserve == EReserve::NONE ? 0 : reserve == EReserve::QUEUED ? std::max(spentShare, QUEUED_RESERVE) : spentShare;
	return m_Server.GetAvailable(now) < bytes + left ? ESpending::SERVER_SHORT : ESpending::SPENT;
}

CSendBudgets::ESpending CSendBudgets::Afford(int32_t account, uint64_t bytes, EReserve reserve)
{
	const CTokenBucket::Clock::time_point now = m_Clock();
	return Afford(Account(account, now), bytes, reserve, now);
}

CSendBudgets::ESpending CSendBudgets::Spend(int32_t account, uint64_t bytes, EReserve reserve)
{
	const CTokenBucket::Clock::time_point now = m_Clock();
	CTokenBucket& budget = Account(account, now);
	const ESpending found = Afford(budget, bytes, reserve, now);
	if (found == ESpending::SPENT)
	{
		budget.Take(bytes, now);
		m_Server.Take(bytes, now);
	}
	return found;
}

uint64_t CSendBudgets::GetServerAvailable()
{
	return m_Server.GetAvailable(m_Clock());
}
