#include "metaserver/AccountRecords.h"

#include <gtest/gtest.h>

namespace
{
	// A record that is at rest while it holds nothing.
	struct SHeld
	{
		int held = 0;
	};

	SHeld& Use(CAccountRecords<SHeld>& records, int32_t account)
	{
		return records.Get(account, [] { return SHeld(); }, [](const SHeld& record) { return record.held == 0; });
	}
}

// An account's record lasts while the table has room; a full table forgets the records at rest first, then the
// one used longest ago, and never grows past its size.
TEST(AccountRecords, AFullTableForgetsRecordsAtRestFirstThenTheOneUsedLongestAgo)
{
	CAccountRecords<SHeld> records(3);
	Use(records, 1).held = 10;
	Use(records, 2).held = 20;
	Use(records, 3);
	EXPECT_EQ(Use(records, 1).held, 10) << "the same record again";
	Use(records, 4).held = 40;
	EXPECT_EQ(records.GetCount(), 3u);
	EXPECT_EQ(Use(records, 2).held, 20) << "the record at rest went first";
	Use(records, 5);
	EXPECT_EQ(records.GetCount(), 3u);
	EXPECT_EQ(Use(records, 2).held, 20);
	EXPECT_EQ(Use(records, 4).held, 40);
	EXPECT_EQ(Use(records, 1).held, 0) << "with none at rest, the one used longest ago went";
}
