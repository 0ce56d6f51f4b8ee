/*
 * Reads the process's memory figures from Linux's /proc and reports working set growth between two
 * readings.
 */
#include "core/MemoryMeter.h"

#include <cstdio>
#include <unistd.h>

SProcessMemoryCounters GetProcessMemoryCounters()
{
	SProcessMemoryCounters counters;
	FILE* file = std::fopen("/proc/self/statm", "r");
	if (!file)
		return counters;
	unsigned long long size = 0;
	unsigned long long resident = 0;
	unsigned long long shared = 0;
	// The file counts pages, not bytes: 2,560 resident pages of 4,096 bytes make 10,485,760.
	if (std::fscanf(file, "%llu %llu %llu", &size, &resident, &shared) == 3)
	{
		const long pageSize = sysconf(_SC_PAGESIZE);
		const uint64_t page = pageSize > 0 ? static_cast<uint64_t>(pageSize) : 4096;
		counters.virtualSize = size * page;
		counters.workingSet = resident * page;
		counters.sharedSize = shared * page;
	}
	std::fclose(file);
	return counters;
}

void CMemoryMeter::Start()
{
	m_Start = GetProcessMemoryCounters();
}

float CMemoryMeter::GetGrowthKB()
{
	m_Last = GetProcessMemoryCounters();
	// The signed cast lets shrinkage show as negative: 10 pages of 4,096 bytes fewer give -40,960,
	// or -40 KB.
	m_LastGrowth = static_cast<int32_t>(m_Last.workingSet - m_Start.workingSet);
	return GetLastGrowthKB();
}

float CMemoryMeter::GetLastGrowthKB() const
{
	return static_cast<float>(m_LastGrowth) / 1024.0f;
}
