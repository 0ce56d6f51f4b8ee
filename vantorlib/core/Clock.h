// A stopwatch in seconds; the engine's time base is one of these, the global clock of the system interface.
#pragma once

class CClock
{
public:
	CClock() = default;
	virtual ~CClock() = default;
	CClock(const CClock&) = delete;
	CClock& operator=(const CClock&) = delete;

	// Starts measuring, continuing from the elapsed time kept by Stop.
	virtual void Start() = 0;
	// Elapsed time 0, stopped.
	virtual void Reset() = 0;
	// Adds the running span to the elapsed time and stops.
	virtual void Stop() = 0;
	virtual void Resume() = 0;
	// Elapsed seconds, including the running span.
	virtual double GetSeconds() = 0;
	virtual bool IsRunning() = 0;
};
