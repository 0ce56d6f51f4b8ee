/*
 * Keeps the request in a single atomic integer: 0 for none, a positive signal number, or a
 * negative value for a request without one.
 */
#include "core/StopRequest.h"

#include <atomic>

namespace
{
	// Lock-free, so that a signal handler may store it.
	std::atomic<int> g_StopSignal{0};
	static_assert(std::atomic<int>::is_always_lock_free);
}

void CStopRequest::Raise(int signal)
{
	// Signal 0 becomes -1, so IsRaised still reports it while GetSignal answers 0.
	g_StopSignal.store(signal != 0 ? signal : -1, std::memory_order_relaxed);
}

bool CStopRequest::IsRaised()
{
	return g_StopSignal.load(std::memory_order_relaxed) != 0;
}

int CStopRequest::GetSignal()
{
	const int signal = g_StopSignal.load(std::memory_order_relaxed);
	return signal > 0 ? signal : 0;
}

void CStopRequest::Clear()
{
	g_StopSignal.store(0, std::memory_order_relaxed);
}
