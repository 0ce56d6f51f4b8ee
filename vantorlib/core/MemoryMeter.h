// Measures how much the process's working set grew, for the memory log.
#pragma once

#include <cstdint>

// The process's memory figures in bytes; all zero where the system does not tell them.
struct SProcessMemoryCounters
{
	uint64_t virtualSize = 0;
	uint64_t workingSet = 0;
	uint64_t sharedSize = 0;
};

SProcessMemoryCounters GetProcessMemoryCounters();

class CMemoryMeter
{
public:
	// Takes the current figures as the starting point.
	void Start();
	// Measures the working set's growth since Start, in KB, and keeps it.
	float GetGrowthKB();
	// The growth the last measurement found, in KB.
	float GetLastGrowthKB() const;

private:
	SProcessMemoryCounters m_Start;
	SProcessMemoryCounters m_Last;
	int32_t m_LastGrowth = 0;
};
