// A wait on another machine counted by this program's own steps: each step counts the time since the step before,
// at most a bound, so that time the program itself did not step (stopped, or in one long frame) is no time the other
// machine had to answer. A stalled transfer and a slow handshake are judged so.
#pragma once

class CSteppedTime
{
public:
	// The most one step counts.
	static constexpr double MAX_STEP_SECONDS = 1.0;

	// Counting from that time of the clock the caller reads.
	explicit CSteppedTime(double now) : m_Last(now) {}
	// What the step at that time counts.
	double Step(double now);

private:
	double m_Last;
};
