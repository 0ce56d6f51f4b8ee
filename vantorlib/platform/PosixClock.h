// The platform clock: a stopwatch over the monotonic steady clock.
#pragma once

#include "core/Clock.h"

#include <cstdint>

class CPosixClock : public CClock
{
public:
	void Start() override;
	void Reset() override;
	void Stop() override;
	void Resume() override;
	double GetSeconds() override;
	bool IsRunning() override;

private:
	static std::int64_t Now();

	std::int64_t m_StartCount = 0;
	std::int64_t m_ElapsedCount = 0;
	bool m_Stopped = true;
};
