// Another program started by the engine (the intro movie player): the caller may ask whether it still runs or end it.
#pragma once

class CProcessLauncher
{
public:
	virtual ~CProcessLauncher() = default;
	// Ends the program when it still runs.
	virtual void Terminate() = 0;
	virtual bool IsRunning() = 0;
};
