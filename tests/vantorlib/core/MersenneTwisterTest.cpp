/*
 * Pins the generator's output to fixed numbers, so that a change in seeding, table regeneration or
 * output breaks a test. Each test seeds an instance before drawing from it, then compares with
 * constants, with a second instance or with the static FirstDraw. The table holds 624 words, so
 * the longer loops are there to cross its end.
 */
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
		// Next alone draws three tables' worth here, so regeneration is covered for each seed.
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
	// 700 steps pass the end of the 624-word table, so Skip must regenerate it just as Next does.
	for (int i = 0; i < 700; ++i)
	{
		drawn.Next();
		skipped.Skip();
	}
	EXPECT_EQ(skipped.Next(), drawn.Next());
}

TEST(MersenneTwister, KeepsItsDrawsAcrossRegenerations)
{
	// The last draw of the first table, the first of the second and one from the fourth.
	struct
	{
		int32_t seed;
		int32_t draws[3];
	} cases[] = {
		{77, {423759866, 1253752779, 1337787394}},
		{-123456789, {334810701, 518801083, 1079162928}},
		{2147483647, {1501849944, 1866592580, 1542355544}},
	};
	for (const auto& c : cases)
	{
		CMersenneTwister twister;
		twister.Seed(c.seed);
		// Index 1900 is the last needed: three tables end at index 1871, which puts it in the
		// fourth.
		int32_t draws[1901] = {};
		for (int32_t& draw : draws)
			draw = twister.Next();
		EXPECT_EQ(draws[623], c.draws[0]) << "seed " << c.seed;
		EXPECT_EQ(draws[624], c.draws[1]) << "seed " << c.seed;
		EXPECT_EQ(draws[1900], c.draws[2]) << "seed " << c.seed;
	}
}

TEST(MersenneTwister, FirstDrawIsTheSeededGeneratorsFirst)
{
	for (int32_t seed : {0, 1, -1, 77, 5489, INT32_MIN, INT32_MAX, -123456789})
	{
		CMersenneTwister twister;
		twister.Seed(seed);
		EXPECT_EQ(CMersenneTwister::FirstDraw(seed), twister.Next()) << "seed " << seed;
	}
}
