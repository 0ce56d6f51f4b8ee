/*
 * Keeps a balance that refills with time up to m_Burst; Take spends one line of it or counts a
 * drop.
 */
#include "chat/ChatRateLimit.h"

#include <algorithm>

CChatRateLimit::CChatRateLimit(double now, double burst, double seconds)
	: m_Burst(burst)
	, m_Seconds(seconds)
	, m_Lines(burst)
	, m_Time(now)
{
}

double CChatRateLimit::LinesAt(double now) const
{
	// By default, 5 lines at second 10 leave 0; a line at 10.5 finds 0.5 and is dropped, one at 11
	// finds 1 and passes.
	return std::min(m_Burst, m_Lines + std::max(0.0, now - m_Time) / m_Seconds);
}

CChatRateLimit::SVerdict CChatRateLimit::Take(double now)
{
	m_Lines = LinesAt(now);
	m_Time = std::max(m_Time, now);
	SVerdict verdict;
	if (m_Lines < 1.0)
	{
		verdict.passed = false;
		verdict.runStarts = m_Dropped++ == 0;
		return verdict;
	}
	m_Lines -= 1.0;
	verdict.runDropped = m_Dropped;
	m_Dropped = 0;
	return verdict;
}

int64_t CChatRateLimit::EndRun(double now)
{
	if (m_Dropped == 0 || LinesAt(now) < 1.0)
		return 0;
	const int64_t dropped = m_Dropped;
	m_Dropped = 0;
	return dropped;
}

bool CChatRateLimit::IsAtRest(double now) const
{
	return m_Dropped == 0 && LinesAt(now) >= m_Burst;
}
