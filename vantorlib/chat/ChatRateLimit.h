// How fast one sender may chat: a few lines at once, then one a second (or another burst and interval, for other
// things a sender does at a rate). The lines over that rate are dropped and counted, so that a run of them can be
// logged as one line when it starts and one with its count when it ends.
#pragma once

#include <cstdint>

class CChatRateLimit
{
public:
	// A sender may write this many lines at once, and one more each LINE_SECONDS after.
	static constexpr double BURST_LINES = 5.0;
	static constexpr double LINE_SECONDS = 1.0;

	// What became of one line.
	struct SVerdict
	{
		bool passed = true;
		// The line is the first one dropped of a run.
		bool runStarts = false;
		// The line passed after a run of dropped lines: how many there were; 0 otherwise.
		int64_t runDropped = 0;
	};

	// Full at the start; times are seconds of a steady clock. A burst of lines at once, one more each interval.
	explicit CChatRateLimit(double now, double burst = BURST_LINES, double seconds = LINE_SECONDS);

	// One line more at that time.
	SVerdict Take(double now);
	// A run of dropped lines that is over (a line would pass now) ends: the number of its lines; 0 when none
	// was open or it goes on. For a sender who falls silent after a flood.
	int64_t EndRun(double now);
	// Whether it is as a new one would be: full, with no run of dropped lines open.
	bool IsAtRest(double now) const;
	// The lines dropped of the run that is open; 0 when none is.
	int64_t GetOpenRunDropped() const { return m_Dropped; }

private:
	double LinesAt(double now) const;

	double m_Burst;
	double m_Seconds;
	double m_Lines;
	double m_Time;
	int64_t m_Dropped = 0;
};
