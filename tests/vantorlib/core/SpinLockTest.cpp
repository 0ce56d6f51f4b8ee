/*
 * Checks that the guard makes a plain counter exact across threads.
 */
#include "core/SpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(SpinLock, SerialisesThreads)
{
	SpinLockByte lock{0};
	int counter = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
		threads.emplace_back([&] {
			for (int i = 0; i < 20000; ++i)
			{
				CSpinLockGuard guard(lock);
				++counter;
			}
		});
	for (auto& thread : threads)
		thread.join();
	// A lost increment would leave less than 4 * 20000.
	EXPECT_EQ(counter, 80000);
	EXPECT_EQ(lock.load(), 0);
}
