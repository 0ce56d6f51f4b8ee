// An operating-system thread that runs one object's work; created through the system interface, not yet started.
#pragma once

class CRunnable;

class CThread
{
public:
	// Priority levels that Start applies; any other value gives below normal.
	static constexpr int PRIORITY_NORMAL = 1;
	static constexpr int PRIORITY_ABOVE_NORMAL = 2;

	CThread() = default;
	CThread(const CThread&) = delete;
	CThread& operator=(const CThread&) = delete;

	// Starts the thread once; later calls do nothing. Throws CThreadException when no thread can be made.
	virtual void Start() = 0;
	// The runnable, not owned, must be set before Start.
	virtual void SetRunnable(CRunnable* runnable) = 0;
	// Waits without a time limit until the thread has ended.
	virtual void Wait() = 0;
	virtual bool SetPriority(int value) = 0;
	virtual bool IsRunning() = 0;
	// The body of the new thread: runs the runnable and returns 1; on the creating thread returns 0 and does nothing.
	virtual int Run() = 0;
	virtual ~CThread() = default;
};
