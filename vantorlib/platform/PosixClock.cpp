/*
 * Adds up stopped spans in nanoseconds and, while the clock runs, the span since the last start.
 * Stop folds that span into the total; Reset zeroes the total and leaves the clock stopped.
 */
#include "platform/PosixClock.h"

#include <chrono>

namespace
{
constexpr double kSecondsPerTick = 1e-9;
}

std::int64_t CPosixClock::Now()
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CPosixClock::Start()
{
	m_Stopped = false;
	m_StartCount = Now();
}

void CPosixClock::Reset()
{
	m_ElapsedCount = 0;
	m_Stopped = true;
}

void CPosixClock::Stop()
{
	// A second Stop would otherwise add the same span again.
	if (m_Stopped)
		return;
	m_ElapsedCount += Now() - m_StartCount;
	m_Stopped = true;
}

void CPosixClock::Resume()
{
	Start();
}

double CPosixClock::GetSeconds()
{
	if (m_Stopped)
		return static_cast<double>(m_ElapsedCount) * kSecondsPerTick;
	return static_cast<double>(m_ElapsedCount + Now() - m_StartCount) * kSecondsPerTick;
}

bool CPosixClock::IsRunning()
{
	return !m_Stopped;
}
