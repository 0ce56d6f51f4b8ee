// A stopwatch of the interface: it measures on a clock of the system interface, or, while the interface's time counts
// frames, on those frames' time (CInterfaceClock).
#pragma once

#include "core/Clock.h"

#include <memory>

class CInterfaceStopwatch : public CClock
{
public:
	// Takes the clock of the system interface it measures on while the interface follows the global clock.
	explicit CInterfaceStopwatch(CClock* systemClock);
	~CInterfaceStopwatch() override;

	void Start() override;
	void Reset() override;
	void Stop() override;
	void Resume() override;
	double GetSeconds() override;
	bool IsRunning() override;

private:
	std::unique_ptr<CClock> m_SystemClock;
	// The frames' time: what Stop kept, and the interface's time at the last Start.
	double m_FrameElapsed = 0.0;
	double m_FrameStart = 0.0;
	bool m_Running = false;
};
