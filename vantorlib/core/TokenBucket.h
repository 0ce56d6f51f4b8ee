// A budget that fills at a steady rate up to its size: each spending takes from it, and what is not
// there cannot be spent. The caller gives the time, so that the budget can be driven by any clock.
#pragma once

#include <chrono>
#include <cstdint>

class CTokenBucket
{
public:
	using Clock = std::chrono::steady_clock;

	// Full at the start: the size, and what comes back in a second.
	CTokenBucket(uint64_t size, uint64_t perSecond, Clock::time_point now = Clock::now());

	// Whether the amount is there at that time; when it is, it is spent. An amount larger than the
	// size is never there.
	bool Take(uint64_t amount, Clock::time_point now = Clock::now());
	// What is there at that time.
	uint64_t GetAvailable(Clock::time_point now = Clock::now());
	uint64_t GetSize() const { return m_Size; }

private:
	void Refill(Clock::time_point now);

	uint64_t m_Size;
	uint64_t m_PerSecond;
	uint64_t m_Available;
	Clock::time_point m_Last;
};
