// A request from outside to end the program (an interrupt or terminate signal): long work looks at it
// and ends early, so the program shuts down in order at any point, start-up included.
#pragma once

class CStopRequest
{
public:
	// Safe to call from a signal handler.
	static void Raise(int signal);
	static bool IsRaised();
	// The signal that raised the request, 0 while none did.
	static int GetSignal();
	static void Clear();
};
