#include "chat/ChatRateLimit.h"

#include <gtest/gtest.h>

// A few lines at once, then one a line's time; a run of dropped lines starts once and ends with its count; a limit
// that has saved up its lines again with no run open is as a new one.
TEST(ChatRateLimit, BurstThenOneALineAndARunOfDroppedLinesCounted)
{
	double now = 50.0;
	CChatRateLimit limit(now);
	EXPECT_TRUE(limit.IsAtRest(now));
	int passed = 0;
	int starts = 0;
	for (int line = 0; line < 100; ++line)
	{
		const CChatRateLimit::SVerdict verdict = limit.Take(now);
		passed += verdict.passed ? 1 : 0;
		starts += verdict.runStarts ? 1 : 0;
		EXPECT_EQ(verdict.runDropped, 0);
	}
	EXPECT_EQ(passed, static_cast<int>(CChatRateLimit::BURST_LINES));
	EXPECT_EQ(starts, 1);
	EXPECT_FALSE(limit.IsAtRest(now + 1000.0)) << "a run is open";
	now += CChatRateLimit::LINE_SECONDS;
	const CChatRateLimit::SVerdict after = limit.Take(now);
	EXPECT_TRUE(after.passed);
	EXPECT_EQ(after.runDropped, 100 - static_cast<int>(CChatRateLimit::BURST_LINES));
	EXPECT_FALSE(limit.IsAtRest(now));
	EXPECT_TRUE(limit.IsAtRest(now + CChatRateLimit::BURST_LINES * CChatRateLimit::LINE_SECONDS));
}

// A sender who falls silent after a flood ends his run once a line of his would pass again, with its count.
TEST(ChatRateLimit, ARunEndsWhenALineWouldPassAgain)
{
	const double now = 50.0;
	CChatRateLimit limit(now);
	for (int line = 0; line < 10; ++line)
		limit.Take(now);
	EXPECT_EQ(limit.EndRun(now + 0.5 * CChatRateLimit::LINE_SECONDS), 0) << "no line would pass yet";
	EXPECT_EQ(limit.EndRun(now + CChatRateLimit::LINE_SECONDS), 10 - static_cast<int>(CChatRateLimit::BURST_LINES));
	EXPECT_EQ(limit.EndRun(now + CChatRateLimit::LINE_SECONDS), 0) << "it ended once";
	const CChatRateLimit::SVerdict next = limit.Take(now + CChatRateLimit::LINE_SECONDS);
	EXPECT_TRUE(next.passed);
	EXPECT_EQ(next.runDropped, 0);
}
