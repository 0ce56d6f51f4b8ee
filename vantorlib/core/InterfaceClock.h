// The time of everything the interface shows moving: a caret's blink, a tooltip's delay, a fade, an animation. It is
// the engine's global clock, except while a frame script drives the program: then it counts the program's frames, a
// fixed time each, so that what a picture shows never depends on how fast the frames ran. Main thread only.
#pragma once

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
	// A new stopwatch on the interface's time, stopped at 0; owned by the caller.
	static CClock* CreateClock();
};
