// The interface's clock: the system's clock, or the frames counted while a frame script drives the program; and the
// stopwatches the interface measures with.
#include "HandClock.h"
#include "core/InterfaceClock.h"
#include "core/NullSystemInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class InterfaceClockTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SetSystemInterface(new CHandClockSystem);
		CHandClock::Seconds() = 3.0;
	}
	void TearDown() override
	{
		CInterfaceClock::FollowFrames(0.0);
		SetSystemInterface(new CNullSystemInterface);
		CHandClock::Seconds() = 0.0;
	}
};
}

TEST_F(InterfaceClockTest, CountedFramesAloneMoveItsTime)
{
	EXPECT_EQ(CInterfaceClock::GetSeconds(), 3.0) << "the system's clock";
	CInterfaceClock::AdvanceFrame();
	EXPECT_EQ(CInterfaceClock::GetSeconds(), 3.0) << "no frames are counted";
	CInterfaceClock::FollowFrames(0.25);
	EXPECT_EQ(CInterfaceClock::GetSeconds(), 0.0);
	CHandClock::Seconds() = 40.0;
	for (int frame = 0; frame < 6; ++frame)
		CInterfaceClock::AdvanceFrame();
	EXPECT_EQ(CInterfaceClock::GetSeconds(), 1.5);
	CInterfaceClock::FollowFrames(0.0);
	EXPECT_EQ(CInterfaceClock::GetSeconds(), 40.0);
}

// A stopwatch reads the system's clock as its own did; on counted frames it measures their time, one started before
// the frames counting from their start, and keeps what it measured when stopped.
TEST_F(InterfaceClockTest, AStopwatchMeasuresTheFramesWhileTheyAreCounted)
{
	const std::unique_ptr<CClock> before(CInterfaceClock::CreateClock());
	before->Start();
	EXPECT_EQ(before->GetSeconds(), 3.0) << "the hand clock's own reading";
	CInterfaceClock::FollowFrames(0.5);
	const std::unique_ptr<CClock> watch(CInterfaceClock::CreateClock());
	EXPECT_EQ(watch->GetSeconds(), 0.0);
	CInterfaceClock::AdvanceFrame();
	watch->Start();
	for (int frame = 0; frame < 3; ++frame)
		CInterfaceClock::AdvanceFrame();
	CHandClock::Seconds() = 99.0;
	EXPECT_EQ(watch->GetSeconds(), 1.5);
	EXPECT_EQ(before->GetSeconds(), 2.0);
	watch->Stop();
	CInterfaceClock::AdvanceFrame();
	EXPECT_EQ(watch->GetSeconds(), 1.5) << "stopped";
	watch->Resume();
	CInterfaceClock::AdvanceFrame();
	EXPECT_EQ(watch->GetSeconds(), 2.0);
	watch->Reset();
	EXPECT_EQ(watch->GetSeconds(), 0.0);
}
