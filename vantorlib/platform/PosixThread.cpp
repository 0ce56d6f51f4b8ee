/*
 * Runs a CRunnable on a std::thread and applies priorities as nice values, which Linux keeps per
 * thread. Start marks the shared state running and records the current nice value; the new thread
 * publishes its tid, sets its nice value, calls Run, then clears the mark and signals the
 * condition. The destructor waits for that signal with a time limit, since std::thread::join has
 * none.
 */
#include "platform/PosixThread.h"

#include "core/Runnable.h"
#include "core/ThreadException.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

// What the new thread shares with the object, so that a thread let go by the destructor never
// touches a deleted object.
struct CPosixThread::SState
{
	std::mutex mutex;
	std::condition_variable ended;
	bool running = false;
	pid_t tid = 0;
	// The creating thread's nice value, which the levels and priorities are counted from.
	int baseNice = 0;
};

namespace
{
pid_t CurrentTid()
{
	return static_cast<pid_t>(::syscall(SYS_gettid));
}

// The nice value offset of a priority level given before the start.
int LevelOffset(int level)
{
	switch (level)
	{
	case CThread::PRIORITY_NORMAL:
		return 0;
	case CThread::PRIORITY_ABOVE_NORMAL:
		return -1;
	default:
		return 1;
	}
}

int CurrentNice()
{
	errno = 0;
	// -1 is also a valid nice value, so a failure shows in errno alone, which is cleared first.
	const int nice = ::getpriority(PRIO_PROCESS, 0);
	return errno == 0 ? nice : 0;
}

bool SetNice(pid_t tid, int nice)
{
	return ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0;
}
}

CPosixThread::CPosixThread()
	: m_State(std::make_shared<SState>())
	, m_Creator(std::this_thread::get_id())
{
}

CPosixThread::~CPosixThread()
{
	if (!m_Thread.joinable())
		return;
	std::unique_lock lock(m_State->mutex);
	const bool ended = m_State->ended.wait_for(lock, std::chrono::milliseconds(kJoinTimeoutMs), [&] { return !m_State->running; });
	lock.unlock();
	if (ended)
		m_Thread.join();
	else
		m_Thread.detach();
}

void CPosixThread::Start()
{
	if (m_Thread.joinable())
		return;
	const int offset = LevelOffset(m_Priority);
	{
		std::lock_guard lock(m_State->mutex);
		// Set before the thread exists, so that a destructor running right after the start waits
		// with the time limit instead of joining a thread that looks ended.
		m_State->running = true;
		m_State->baseNice = CurrentNice();
	}
	try
	{
		m_Thread = std::thread([this, state = m_State, offset] {
			int nice;
			{
				std::lock_guard lock(state->mutex);
				state->tid = CurrentTid();
				nice = state->baseNice + offset;
			}
			SetNice(0, nice);
			Run();
			std::lock_guard lock(state->mutex);
			state->running = false;
			state->ended.notify_all();
		});
	}
	catch (const std::system_error&)
	{
		m_State->running = false;
		throw CThreadException("winthread", 42, "Thread Creation failed!");
	}
}

void CPosixThread::SetRunnable(CRunnable* runnable)
{
	m_Runnable = runnable;
}

void CPosixThread::Wait()
{
	if (m_Thread.joinable())
		m_Thread.join();
}

bool CPosixThread::SetPriority(int value)
{
	m_Priority = value;
	std::lock_guard lock(m_State->mutex);
	// A tid of 0 would address the calling thread, so it is ruled out. With a base of 0, a value
	// of 2 asks for nice -2.
	return m_State->running && m_State->tid != 0 && SetNice(m_State->tid, m_State->baseNice - value);
}

bool CPosixThread::IsRunning()
{
	std::lock_guard lock(m_State->mutex);
	return m_State->running;
}

int CPosixThread::Run()
{
	if (std::this_thread::get_id() == m_Creator)
		return 0;
	if (m_Runnable)
		m_Runnable->Run();
	return 1;
}
