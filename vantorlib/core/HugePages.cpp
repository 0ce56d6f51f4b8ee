/*
 * Rounds a buffer inward to 2 MiB borders and advises what lies between, so the advice stays off
 * neighbouring memory.
 */
#include "core/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace
{
	constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;
}

void AdviseHugePages(void* data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
	const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
	// Start rounds up, end down: 3 to 8 MiB gives 4 to 8, 3 to 5 gives 4 to 4, nothing.
	const std::uintptr_t first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
	const std::uintptr_t last = (start + size) & ~(HUGE_PAGE - 1);
	// Advice only: a system that declines it leaves the memory as it was.
	if (last > first)
		madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
	(void)data;
	(void)size;
#endif
}

std::string MakeLargeText(std::size_t capacity)
{
	std::string text;
	text.reserve(capacity);
	AdviseHugePages(text.data(), text.capacity());
	return text;
}
