/*
 * Real sleeps between start, stop, resume and reset show that the clock adds up time only while it
 * runs.
 */
#include "platform/PosixClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
void Sleep(int ms)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}

TEST(PosixClock, CountsOnlyWhileRunning)
{
	CPosixClock clock;
	EXPECT_EQ(clock.GetSeconds(), 0.0);
	EXPECT_FALSE(clock.IsRunning());
	clock.Start();
	Sleep(10);
	clock.Stop();
	// A second Stop must leave the reading alone.
	clock.Stop();
	const double first = clock.GetSeconds();
	EXPECT_GE(first, 0.010);
	// The loose upper bound allows for a sleep that overruns.
	EXPECT_LT(first, 0.5);
	Sleep(10);
	EXPECT_EQ(clock.GetSeconds(), first);
	clock.Resume();
	Sleep(10);
	EXPECT_TRUE(clock.IsRunning());
	EXPECT_GE(clock.GetSeconds(), first + 0.010);
	clock.Reset();
	EXPECT_EQ(clock.GetSeconds(), 0.0);
	EXPECT_FALSE(clock.IsRunning());
}
