/*
 * Tests the splitting of a total into sizes that move in steps between a minimum and a maximum.
 * Entries are added first and SetTotal distributes; Grow, Shrink and Resize then change one entry,
 * let the others balance it and return the size reached. When a request cannot be met, the sizes
 * stay as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SizeDistributor.h"

namespace
{
	CSizeDistributor Make(const std::vector<int>& sizes, int minimum = 0, int maximum = 100, int step = 10)
	{
		CSizeDistributor distributor;
		for (int size : sizes)
		{
			distributor.AddEntry({size, minimum, maximum, step, 0, false});
		}
		return distributor;
	}

	std::vector<int> Sizes(const CSizeDistributor& distributor)
	{
		std::vector<int> sizes;
		for (const SizeEntry& entry : distributor.GetEntries())
		{
			sizes.push_back(entry.size);
		}
		return sizes;
	}

}

TEST(SizeDistributor, EmptySizesAreFilledStepByStepInTurn)
{
	CSizeDistributor distributor = Make({0, 0, 0});
	// Without sizes there are no proportions to follow, so steps of 10 go round the three entries
	// twice.
	distributor.SetTotal(60);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{20, 20, 20}));
}

TEST(SizeDistributor, DistributeFollowsTheShares)
{
	CSizeDistributor distributor = Make({30, 10});
	// The old sizes act as weights: 80 * 30 / 40 = 60 and 80 * 10 / 40 = 20.
	distributor.SetTotal(80);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{60, 20}));

	// a target of exactly half a step over rounds down; the rebalance then adds the missing step
	CSizeDistributor rounding = Make({1, 1});
	// Both targets are 15 and become 10; the first entry receives the missing 10.
	rounding.SetTotal(30);
	EXPECT_EQ(Sizes(rounding), (std::vector<int>{20, 10}));
}

TEST(SizeDistributor, GrowTakesFromTheNeighboursInTurn)
{
	CSizeDistributor distributor = Make({0, 0, 0});
	distributor.SetTotal(60);
	// From 20, growing by 15 would give 35, which comes down to the whole step 30. Entry 1 pays
	// for it.
	EXPECT_EQ(distributor.Grow(0, 15), 30);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{30, 10, 20}));
	// The turn carries over between calls, so entry 2 pays this time.
	EXPECT_EQ(distributor.Grow(0, 10), 40);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{40, 10, 10}));
	EXPECT_EQ(distributor.Shrink(0, 20), 20);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{20, 20, 20}));
}

TEST(SizeDistributor, GrowThatCannotBeMetChangesNothing)
{
	CSizeDistributor distributor = Make({0, 0, 0});
	distributor.SetTotal(60);
	distributor.SetFixed(1, true);
	// A fixed entry does not change even when it is the one asked to grow.
	EXPECT_EQ(distributor.Grow(1, 10), 20);

	CSizeDistributor full = Make({0, 0}, 0, 30);
	full.SetTotal(60);
	EXPECT_EQ(Sizes(full), (std::vector<int>{30, 30}));
	// Both entries are at their maximum of 30, so there is no room to grow.
	EXPECT_EQ(full.Grow(0, 10), 30);

	// every other entry fixed or at its minimum
	CSizeDistributor starved = Make({0, 0, 0}, 20, 100);
	starved.SetTotal(60);
	starved.SetFixed(2, true);
	// Entry 1 is at its minimum of 20 and entry 2 is fixed, so nobody can give a step.
	EXPECT_EQ(starved.Grow(0, 10), 20);
	EXPECT_EQ(Sizes(starved), (std::vector<int>{20, 20, 20}));
}

TEST(SizeDistributor, ResizeToTheSameSizeChangesNothing)
{
	CSizeDistributor distributor = Make({0, 0, 0});
	distributor.SetTotal(60);
	EXPECT_EQ(distributor.Resize(2, 20), 20);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{20, 20, 20}));
	EXPECT_EQ(distributor.Resize(2, 40), 40);
	EXPECT_EQ(distributor.Resize(2, 30), 30);
	// An index without an entry returns 0.
	EXPECT_EQ(distributor.Resize(7, 30), 0);
}

TEST(SizeDistributor, RebalanceEndsWhenNoStepFits)
{
	// sizes cannot reach the total in whole steps: one entry is pinned between its bounds
	CSizeDistributor distributor;
	distributor.AddEntry({0, 0, 5, 10, 0, false});
	distributor.AddEntry({0, 0, 5, 10, 0, false});
	// A step of 10 exceeds the maximum of 5, so the total stays unmet and the call must still
	// return.
	distributor.SetTotal(10);
	EXPECT_EQ(Sizes(distributor), (std::vector<int>{0, 0}));

	CSizeDistributor zeroStep;
	zeroStep.AddEntry({0, 0, 50, 0, 0, false});
	zeroStep.AddEntry({0, 0, 50, 0, 0, false});
	zeroStep.SetTotal(7);
	// A step of 0 works like a step of 1: the 7 units go out in turn as 4 and 3.
	EXPECT_EQ(Sizes(zeroStep), (std::vector<int>{4, 3}));
	EXPECT_EQ(zeroStep.Grow(0, 2), 6);
}
