/*
 * The lock byte is 0 when free and 1 when held; acquiring with acquire order and releasing with
 * release order make one holder's writes visible to the next.
 */
#include "core/SpinLock.h"

#include <thread>

namespace
{
	constexpr int MAX_SPIN = 16;

	void Pause()
	{
#if defined(__x86_64__) || defined(__i386__)
		__builtin_ia32_pause();
#elif defined(__aarch64__)
		asm volatile("yield");
#endif
	}

	bool TryAcquire(SpinLockByte& lock)
	{
		uint8_t expected = 0;
		return lock.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
	}
}

void SpinLockAcquire(SpinLockByte& lock)
{
	int backOff = 1;
	while (!TryAcquire(lock))
	{
		if (backOff <= MAX_SPIN)
		{
			for (int i = 0; i < backOff; ++i)
				Pause();
			// Rounds pause 1, 2, 4, 8 and 16 times; at 32 every further failed attempt yields
			// instead.
			backOff *= 2;
		}
		else
		{
			std::this_thread::yield();
		}
	}
}

void SpinLockRelease(SpinLockByte& lock)
{
	lock.store(0, std::memory_order_release);
}
