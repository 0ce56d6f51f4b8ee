/*
 * A runnable that records its run count and nice value shows when CPosixThread does the work and
 * at which priority.
 */
#include "platform/PosixThread.h"

#include "core/Runnable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/resource.h>

namespace
{
int OwnNice()
{
	// getpriority may return -1 as a real value, so errno is cleared to tell that from an error.
	errno = 0;
	return ::getpriority(PRIO_PROCESS, 0);
}

struct SCounter : CRunnable
{
	std::atomic<int> runs{0};
	int nice = 0;
	void Run() override
	{
		nice = OwnNice();
		++runs;
	}
};
}

TEST(PosixThread, RunsTheRunnableOnceOnANewThread)
{
	SCounter counter;
	CPosixThread thread;
	thread.SetRunnable(&counter);
	EXPECT_FALSE(thread.IsRunning());
	EXPECT_EQ(thread.Run(), 0) << "the creating thread must not run the work";
	EXPECT_EQ(counter.runs, 0);
	thread.Start();
	// A repeated Start must not run the work twice.
	thread.Start();
	thread.Wait();
	EXPECT_EQ(counter.runs, 1);
	EXPECT_FALSE(thread.IsRunning());
}

TEST(PosixThread, RunsBelowNormalUnlessAskedOtherwise)
{
	const int base = OwnNice();
	SCounter below;
	CPosixThread first;
	first.SetRunnable(&below);
	first.Start();
	first.Wait();
	// One step nicer than the creator, capped at 19: base 0 gives 1, base 19 stays 19.
	EXPECT_EQ(below.nice, std::min(base + 1, 19));

	SCounter normal;
	CPosixThread second;
	second.SetRunnable(&normal);
	EXPECT_FALSE(second.SetPriority(CThread::PRIORITY_NORMAL)) << "no thread to change yet";
	second.Start();
	second.Wait();
	EXPECT_EQ(normal.nice, base);
}
