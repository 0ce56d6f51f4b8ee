// A clock the test moves by hand, and the system interface that makes it for whoever asks for a clock.
#pragma once

#include "core/Clock.h"
#include "core/NullSystemInterface.h"

class CHandClock : public CClock
{
public:
	// The seconds every hand clock shows.
	static double& Seconds()
	{
		static double seconds = 0.0;
		return seconds;
	}
	void Start() override {}
	void Reset() override {}
	void Stop() override {}
	void Resume() override {}
	double GetSeconds() override { return Seconds(); }
	bool IsRunning() override { return true; }
};

class CHandClockSystem : public CNullSystemInterface
{
public:
	CClock* CreateClock() override { return new CHandClock; }
	// The calendar shows the hand clock's seconds too, so that a game begun under it is the same on any day.
	int64_t GetCalendarSeconds() override { return static_cast<int64_t>(CHandClock::Seconds()); }
};
