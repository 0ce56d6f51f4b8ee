// The time of everything the interface shows moving: a caret's blink, a tooltip's delay, a fade, an animation. It is
// the engine's global clock, except while a frame script drives the program: then it counts the program's frames, a
// fixed time each, so that what a picture shows never depends on how fast the frames ran. Main thread only.
#pragma once

#include <cstdint>

class CClock;

class CInterfaceClock
{
public:
	// Seconds of the interface's time: the global clock's, or those of the frames counted.
	static double GetSeconds();
	// From now on the time starts at 0 and moves on by secondsPerFrame at each AdvanceFrame, and only then; 0 or
	// less gives it back to the global clock.
	static void FollowFrames(double secondsPerFrame);
	static bool FollowsFrames();
	// One frame of the program on; nothing while the time is the global clock's.
	static void AdvanceFrame();
	// A random seed from the clock (a new game's, the unsynced stream's): the calendar's whole seconds, kept to their
	// low 32 bits; while a frame script drives the program, the seconds of the frames counted, so that a scripted run
	// is the same on any machine and any day.
	static int32_t GetClockSeed();
	// A new stopwatch on the interface's time, stopped at 0; owned by the caller.
	static CClock* CreateClock();
};
