/*
 * Checks that the meter reports working set growth after Start and remembers the last measured
 * value.
 */
#include "core/MemoryMeter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(MemoryMeter, SeesTheWorkingSetGrowWhenPagesAreTouched)
{
	EXPECT_GT(GetProcessMemoryCounters().workingSet, 0u);

	CMemoryMeter meter;
	meter.Start();
	EXPECT_EQ(meter.GetLastGrowthKB(), 0.0f);

	constexpr size_t size = 32 * 1024 * 1024;
	std::unique_ptr<char[]> block(new char[size]);
	// Writing to the block makes its pages resident; half of the 32 MB must show up.
	std::memset(block.get(), 1, size);

	const float growth = meter.GetGrowthKB();
	EXPECT_GT(growth, 16.0f * 1024.0f);
	EXPECT_EQ(meter.GetLastGrowthKB(), growth);
	EXPECT_EQ(block[size - 1], 1);
}
