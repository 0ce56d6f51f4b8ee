// Turns the interrupt and terminate signals (Ctrl+C, a service manager's stop) into the program's stop
// request; a second signal ends the program at once, for when the first one is not heard.
#pragma once

class CPosixStopSignals
{
public:
	static void Install();
	// Gives both signals back their default action.
	static void Remove();
};
