/*
 * Counts the time between successive steps, bounded at both ends.
 */
#include "core/SteppedTime.h"

#include <algorithm>

double CSteppedTime::Step(double now)
{
	// A gap of 3.5 counts 1.0; a backward clock counts 0.
	const double stepped = std::clamp(now - m_Last, 0.0, MAX_STEP_SECONDS);
	m_Last = now;
	return stepped;
}
