/*
 * Refills the budget lazily, from the time passed since m_Last, whenever it is spent from or asked
 * for; no timer runs, and a refused amount takes nothing.
 */
#include "core/TokenBucket.h"

CTokenBucket::CTokenBucket(uint64_t size, uint64_t perSecond, Clock::time_point now)
	: m_Size(size)
	, m_PerSecond(perSecond)
	, m_Available(size)
	, m_Last(now)
{
}

void CTokenBucket::Refill(Clock::time_point now)
{
	if (now <= m_Last || m_PerSecond == 0)
		return;
	using Wide = unsigned __int128;
	constexpr uint64_t NANOSECONDS = 1000000000;
	const uint64_t elapsed = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_Last).count());
	// The product can exceed 64 bits after a long pause, hence the wide type.
	const Wide gained = static_cast<Wide>(elapsed) * m_PerSecond / NANOSECONDS;
	const uint64_t room = m_Size - m_Available;
	if (gained >= room)
	{
		m_Available = m_Size;
		m_Last = now;
		return;
	}
	// The part of a unit not yet earned stays for the next call.
	m_Available += static_cast<uint64_t>(gained);
	// At 3 per second, half a second earns 1 unit and moves m_Last by 333333333 ns; the other
	// 166666667 ns count next time.
	m_Last += std::chrono::duration_cast<Clock::duration>(
		std::chrono::nanoseconds(static_cast<int64_t>(gained * NANOSECONDS / m_PerSecond)));
}

bool CTokenBucket::Take(uint64_t amount, Clock::time_point now)
{
	Refill(now);
	if (amount > m_Available)
		return false;
	m_Available -= amount;
	return true;
}

uint64_t CTokenBucket::GetAvailable(Clock::time_point now)
{
	Refill(now);
	return m_Available;
}
