/*
 * Checks a rate limiter that starts full, pays out amounts and refills with time up to its size.
 * The caller passes in the time, so hours can be simulated without waiting.
 */
#include "core/TokenBucket.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
	using namespace std::chrono_literals;
	const CTokenBucket::Clock::time_point BUCKET_START{};
}

TEST(TokenBucket, SpendsWhatIsThereAndRefillsAtItsRateUpToItsSize)
{
	// One bucket of 1,000 filling 100 a second, driven through the steps in order.
	CTokenBucket bucket(1000, 100, BUCKET_START);
	// A refused amount takes nothing. At 500ms the 50 refilled are spent, by 1500ms another 100
	// have arrived, and 50 more at 2000ms make the 150. The next 58 seconds would bring 5800 but
	// stop at 1000.
	const struct
	{
		std::chrono::milliseconds at;
		uint64_t amount;
		bool taken;
		uint64_t left;
	} steps[] = {
		{0ms, 600, true, 400},
		{0ms, 500, false, 400},
		{0ms, 400, true, 0},
		{0ms, 1, false, 0},
		{500ms, 50, true, 0},
		{1500ms, 0, true, 100},
		{2000ms, 150, true, 0},
		{60000ms, 0, true, 1000},
		{3600000ms, 1001, false, 1000},
		{3600000ms, 1000, true, 0},
	};
	for (const auto& step : steps)
	{
		EXPECT_EQ(bucket.Take(step.amount, BUCKET_START + step.at), step.taken) << step.at.count() << " ms, " << step.amount;
		EXPECT_EQ(bucket.GetAvailable(BUCKET_START + step.at), step.left) << step.at.count() << " ms";
	}
}

TEST(TokenBucket, PartSecondsAddUpAndAnEarlierTimeChangesNothing)
{
	CTokenBucket bucket(10, 1, BUCKET_START);
	ASSERT_TRUE(bucket.Take(10, BUCKET_START));
	// Each read brings only a tenth of a token. If a read dropped that part, the bucket would
	// never reach 1.
	for (int i = 1; i <= 9; ++i)
		EXPECT_EQ(bucket.GetAvailable(BUCKET_START + i * 100ms), 0u) << i;
	EXPECT_EQ(bucket.GetAvailable(BUCKET_START + 1000ms), 1u) << "ten tenths of a second make one";
	EXPECT_EQ(bucket.GetAvailable(BUCKET_START), 1u) << "a clock that went back gives nothing";
	CTokenBucket closed(10, 0, BUCKET_START);
	ASSERT_TRUE(closed.Take(10, BUCKET_START));
	EXPECT_EQ(closed.GetAvailable(BUCKET_START + 1000h), 0u) << "a bucket without a rate never refills";
	// Rate times elapsed seconds is far beyond 64 bits here, so the refill must be capped without
	// wrapping.
	CTokenBucket huge(UINT64_MAX, UINT64_MAX / 2, BUCKET_START);
	ASSERT_TRUE(huge.Take(UINT64_MAX, BUCKET_START));
	EXPECT_EQ(huge.GetAvailable(BUCKET_START + 100000h), UINT64_MAX) << "a long pause fills to the size, no further";
}
