#include "core/MersenneTwister.h"

#include <gtest/gtest.h>

TEST(MersenneTwister, ReproducesTheSignedWordSequence)
{
	struct
	{
		int32_t seed;
		int32_t draws[5];
	} cases[] = {
		{5489, {31526908, 1465395198, 1404365412, 205606042, 1832222152}},
		{1, {462010977, 662441838, 297443654, 462428040, 145977728}},
	};
	for (const auto& c : cases)
	{
		CMersenneTwister twister;
		twister.Seed(c.seed);
		for (int32_t expected : c.draws)
			EXPECT_EQ(twister.Next(), expected) << "seed " << c.seed;
	}
}

TEST(MersenneTwister, DrawsStayNonNegativeAcrossRegenerations)
{
	for (int32_t seed : {0, -1, 5489, INT32_MIN})
	{
		CMersenneTwister twister;
		twister.Seed(seed);
		for (int i = 0; i < 3 * CMersenneTwister::STATE_SIZE; ++i)
		{
			const float f = twister.NextFloat();
			ASSERT_GE(f, 0.0f) << "seed " << seed;
			ASSERT_LT(f, 1.0f) << "seed " << seed;
			ASSERT_GE(twister.Next(), 0) << "seed " << seed;
		}
	}
}

TEST(MersenneTwister, SkipAdvancesLikeADraw)
{
	CMersenneTwister drawn;
	CMersenneTwister skipped;
	drawn.Seed(77);
	skipped.Seed(77);
	for (int i = 0; i < 700; ++i)
	{
		drawn.Next();
		skipped.Skip();
	}
	EXPECT_EQ(skipped.Next(), drawn.Next());
}
