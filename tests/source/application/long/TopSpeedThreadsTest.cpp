// A game of FRA played in the in-game state at the top speed, a tick every frame, with the computer players' turns
// spread over the frames of each day: it reaches the same state on one worker thread as on eight.
#include "../InGameFixture.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <cstdint>
#include <vector>

namespace
{
class TopSpeedThreadsTest : public InGameIdlerTest
{
protected:
	// The state's checksum list after a year of frames on that many worker threads.
	std::vector<int32_t> PlayAYear(std::size_t threads)
	{
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		m_FrameSeconds = 0.25f;
		Start();
		GetSystemSettings()->SetPauseOnEvent(false);
		EXPECT_FALSE(m_State->GetAIControllers().empty());
		m_State->SetSpeed(CGameState::MAX_SPEED);
		const CDate until = CDate::FromString("1806.3.4");
		while (m_State->GetDate() < until && !HasFailure())
		{
			EXPECT_FALSE(m_Idler->IsPaused()) << m_State->GetDate().ToString();
			Frames(1);
		}
		std::vector<int32_t> checksums;
		m_State->BuildChecksumList(checksums);
		return checksums;
	}
};
}

// The first game runs on eight threads; the fixture is set up anew for the second, on one.
TEST_F(TopSpeedThreadsTest, AYearAtTheTopSpeedIsTheSameOnOneOrEightThreads)
{
	const std::vector<int32_t> eight = PlayAYear(8);
	TearDown();
	SetUp();
	ASSERT_FALSE(HasFatalFailure());
	const std::vector<int32_t> one = PlayAYear(1);
	ASSERT_FALSE(eight.empty());
	EXPECT_EQ(one, eight);
}
