#include "core/InterfaceStopwatch.h"

#include "core/InterfaceClock.h"

#include <algorithm>

namespace
{
// The interface's time at a start: a stopwatch started on the global clock counts the frames' time from its start
// at 0, as though started when the frames began.
double FrameStartNow()
{
	return CInterfaceClock::FollowsFrames() ? CInterfaceClock::GetSeconds() : 0.0;
}
}

CInterfaceStopwatch::CInterfaceStopwatch(CClock* systemClock)
	: m_SystemClock(systemClock)
{
}

CInterfaceStopwatch::~CInterfaceStopwatch() = default;

void CInterfaceStopwatch::Start()
{
	m_SystemClock->Start();
	m_FrameStart = FrameStartNow();
	m_Running = true;
}

void CInterfaceStopwatch::Reset()
{
	m_SystemClock->Reset();
	m_FrameElapsed = 0.0;
	m_Running = false;
}

void CInterfaceStopwatch::Stop()
{
	m_SystemClock->Stop();
	if (!m_Running)
		return;
	m_FrameElapsed += std::max(FrameStartNow() - m_FrameStart, 0.0);
	m_Running = false;
}

void CInterfaceStopwatch::Resume()
{
	m_SystemClock->Resume();
	m_FrameStart = FrameStartNow();
	m_Running = true;
}

double CInterfaceStopwatch::GetSeconds()
{
	if (!CInterfaceClock::FollowsFrames())
		return m_SystemClock->GetSeconds();
	return m_FrameElapsed + (m_Running ? std::max(CInterfaceClock::GetSeconds() - m_FrameStart, 0.0) : 0.0);
}

bool CInterfaceStopwatch::IsRunning()
{
	return m_SystemClock->IsRunning();
}
