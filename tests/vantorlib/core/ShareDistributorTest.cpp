/*
 * Tests shares that must keep a fixed sum while one of them is moved. Entries are added first,
 * SetTotal then spreads the total over them, and SetEntryValue moves one entry while the unlocked
 * others make up the difference in steps.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/ShareDistributor.h"

namespace
{
	CShareDistributor MakeShares(int entries, int32_t max, int32_t step)
	{
		CShareDistributor shares;
		// The fifth field is the number of positions: a maximum of 100000 with step 1000 gives
		// 101.
		for (int i = 0; i < entries; ++i)
			shares.AddEntry(SShareEntry{0, 0, max, step, max / step + 1, false});
		// Half of the joint capacity, so equal entries start in the middle: 3 * 10000 / 2 = 15000,
		// or 5000 each.
		shares.SetTotal(entries * max / 2);
		return shares;
	}

	std::vector<int32_t> ShareValues(const CShareDistributor& shares)
	{
		std::vector<int32_t> values;
		for (const SShareEntry& entry : shares.GetEntries())
			values.push_back(entry.value);
		return values;
	}
}

TEST(ShareDistributorTest, EqualEntriesStartAtHalfAndOneMovesTheOther)
{
	CShareDistributor shares = MakeShares(2, 100000, 1000);
	EXPECT_EQ(ShareValues(shares), (std::vector<int32_t>{50000, 50000}));
	EXPECT_EQ(shares.SetEntryValue(0, 70000), 70000);
	EXPECT_EQ(ShareValues(shares), (std::vector<int32_t>{70000, 30000}));
	EXPECT_EQ(shares.SetEntryValue(0, 100000), 100000);
	EXPECT_EQ(ShareValues(shares), (std::vector<int32_t>{100000, 0}));
	EXPECT_EQ(shares.SetEntryValue(1, 40000), 40000);
	EXPECT_EQ(ShareValues(shares), (std::vector<int32_t>{60000, 40000}));
}

TEST(ShareDistributorTest, ThreeEntriesKeepTheirSumTakingFromTheOthersInTurn)
{
	CShareDistributor shares = MakeShares(3, 10000, 1000);
	EXPECT_EQ(ShareValues(shares), (std::vector<int32_t>{5000, 5000, 5000}));
	shares.SetEntryValue(0, 8000);
	const std::vector<int32_t> values = ShareValues(shares);
	EXPECT_EQ(values[0], 8000);
	EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), 15000);
	// The 3000 gained by the first entry come from the other two by turns in steps of 1000,
	// leaving 7000 between them, such as 3000 and 4000.
	EXPECT_LE(std::abs(values[1] - values[2]), 1000);
	shares.SetEntryValue(2, 0);
	const std::vector<int32_t> after = ShareValues(shares);
	EXPECT_EQ(std::accumulate(after.begin(), after.end(), 0), 15000);
}

TEST(ShareDistributorTest, LockedEntriesNeitherMoveNorGive)
{
	CShareDistributor shares;
	shares.AddEntry(SShareEntry{0, 0, 10000, 1000, 11, false});
	shares.AddEntry(SShareEntry{0, 0, 10000, 1000, 11, true});
	shares.AddEntry(SShareEntry{0, 0, 10000, 1000, 11, false});
	shares.SetTotal(10000);
	const std::vector<int32_t> start = ShareValues(shares);
	// A locked entry refuses the change and returns the value it already has.
	EXPECT_EQ(shares.SetEntryValue(1, 9000), start[1]);
	shares.SetEntryValue(0, start[0] + 2000);
	EXPECT_EQ(ShareValues(shares)[1], start[1]);
	// With the middle entry locked, the last one has to give the whole 2000.
	EXPECT_EQ(ShareValues(shares)[2], start[2] - 2000);
}
