#include "core/InterfaceClock.h"

#include "core/InterfaceStopwatch.h"
#include "core/SystemInterface.h"

namespace
{
struct SInterfaceTime
{
	// Zero while the time is the global clock's.
	double secondsPerFrame = 0.0;
	// Frames since the time began to follow them: the time is their product, free of summed rounding.
	long long frames = 0;
};

SInterfaceTime& InterfaceTime()
{
	static SInterfaceTime time;
	return time;
}
}

double CInterfaceClock::GetSeconds()
{
	const SInterfaceTime& time = InterfaceTime();
	return time.secondsPerFrame > 0.0 ? static_cast<double>(time.frames) * time.secondsPerFrame : CSystemInterface::GetTime();
}

void CInterfaceClock::FollowFrames(double secondsPerFrame)
{
	SInterfaceTime& time = InterfaceTime();
	time.secondsPerFrame = secondsPerFrame > 0.0 ? secondsPerFrame : 0.0;
	time.frames = 0;
}

bool CInterfaceClock::FollowsFrames()
{
	return InterfaceTime().secondsPerFrame > 0.0;
}

void CInterfaceClock::AdvanceFrame()
{
	SInterfaceTime& time = InterfaceTime();
	if (time.secondsPerFrame > 0.0)
		++time.frames;
}

int32_t CInterfaceClock::GetClockSeed()
{
	const int64_t seconds = FollowsFrames() ? static_cast<int64_t>(GetSeconds()) : GetSystemInterface()->GetCalendarSeconds();
	return static_cast<int32_t>(static_cast<uint32_t>(seconds));
}

CClock* CInterfaceClock::CreateClock()
{
	return new CInterfaceStopwatch(GetSystemInterface()->CreateClock());
}
