// The machine report that start-up writes to the system log: memory, processors and operating system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The figures the report shows, gathered from the running machine or given by a test.
struct SSystemFigures
{
	uint64_t totalMemory = 0; // bytes
	int64_t cpuSpeed = 0;     // MHz
	long processors = 0;
	std::string machine;      // the processor architecture as the kernel names it
	bool hasOs = false;
	std::string osName;
	std::string osRelease;
	std::string osBuild;
};

// One line of the report with the source line it is logged from.
struct SSystemReportLine
{
	int line;
	std::string text;
};

class CSystemReport
{
public:
	static SSystemFigures Gather();
	static std::vector<SSystemReportLine> GetLines(const SSystemFigures& figures);
	// Logs the lines on the system channel.
	static void Write(const SSystemFigures& figures);
};

// The processor's time-stamp counter rate in MHz, measured against the monotonic clock over the
// given time (the calling thread spins for it); 0 where the processor has no such counter.
int64_t MeasureCpuSpeed(double seconds = 1.0);
