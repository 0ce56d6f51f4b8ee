// The platform thread: runs a runnable on a new thread at the priority level asked for.
#pragma once

#include "core/Thread.h"

#include <memory>
#include <thread>

class CPosixThread : public CThread
{
public:
	static constexpr int kJoinTimeoutMs = 2000;

	// Bound to the calling thread.
	CPosixThread();
	// Waits up to two seconds for a started thread to end; one that is still running is let go.
	~CPosixThread() override;

	void Start() override;
	void SetRunnable(CRunnable* runnable) override;
	void Wait() override;
	// The value is a priority as the engine gives it (-2 lowest to 2 highest); on a running thread
	// it changes the thread's nice value by its negative.
	bool SetPriority(int value) override;
	bool IsRunning() override;
	int Run() override;

private:
	struct SState;

	std::shared_ptr<SState> m_State;
	std::thread m_Thread;
	std::thread::id m_Creator;
	CRunnable* m_Runnable = nullptr;
	int m_Priority = 0;
};
