/*
 * Gathers the machine's figures from the kernel, turns them into numbered text lines and logs
 * them. Gather fills the figures, GetLines formats them without touching the system, and Write
 * sends the result to the log. A figure that cannot be read mostly keeps its default, and the
 * clock rate falls back to a measurement.
 */
#include "core/SystemReport.h"

#include "core/Log.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace
{
	// The clock rate the kernel reports for the first processor, or 0.
	int64_t ReadCpuInfoSpeed()
	{
		std::ifstream cpuInfo("/proc/cpuinfo");
		std::string line;
		while (std::getline(cpuInfo, line))
		{
			// Searching backwards from position 0 can match at the line's start alone, which makes
			// this a prefix test.
			if (line.rfind("cpu MHz", 0) != 0)
				continue;
			const size_t colon = line.find(':');
			// strtod skips the blanks after the colon, and the cast drops the fraction: "cpu MHz :
			// 2400.75" gives 2400.
			if (colon != std::string::npos)
				return int64_t(std::strtod(line.c_str() + colon + 1, nullptr));
		}
		return 0;
	}

	std::string CpuType(const std::string& machine, int& line)
	{
		if (machine == "x86_64")
		{
			line = 194;
			return "x64";
		}
		if (machine == "ia64")
		{
			line = 197;
			return "Intel Itanium";
		}
		// Accepts i386, i486, i586 and i686 alike, since the second character is not looked at.
		if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")
		{
			line = 200;
			return "x86";
		}
		line = 203;
		return "Unknown";
	}
}

SSystemFigures CSystemReport::Gather()
{
	SSystemFigures figures;
	const long pages = sysconf(_SC_PHYS_PAGES);
	const long pageSize = sysconf(_SC_PAGE_SIZE);
	if (pages > 0 && pageSize > 0)
		figures.totalMemory = uint64_t(pages) * uint64_t(pageSize);
	figures.cpuSpeed = ReadCpuInfoSpeed();
	// The fallback spins for the default full second, so Gather can be slow where the kernel
	// reports no rate.
	if (figures.cpuSpeed == 0)
		figures.cpuSpeed = MeasureCpuSpeed();
	figures.processors = sysconf(_SC_NPROCESSORS_ONLN);
	utsname names;
	if (uname(&names) == 0)
	{
		figures.machine = names.machine;
		figures.hasOs = true;
		figures.osName = std::string(names.sysname) + " ";
		figures.osRelease = names.release;
		figures.osBuild = names.version;
	}
	return figures;
}

std::vector<SSystemReportLine> CSystemReport::GetLines(const SSystemFigures& figures)
{
	// Whole megabytes rounded up to a multiple of 16.
	const uint64_t megabytes = ((figures.totalMemory + 16777215) >> 20) & ~uint64_t(15);
	// Adding one byte less than 16 MB before masking the low four bits does the rounding: 1000 MB
	// becomes 1015, then 1008, while exactly 1008 MB stays 1008.
	std::vector<SSystemReportLine> lines;
	lines.push_back({180, "System memory:   " + std::to_string(megabytes) + "MB"});
	lines.push_back({182, "CPU speed:       " + std::to_string(figures.cpuSpeed) + "MHz"});
	lines.push_back({189, "Number of processors: " + std::to_string(figures.processors)});
	int typeLine = 0;
	// CpuType also sets typeLine, so it must run before the line is built.
	const std::string type = CpuType(figures.machine, typeLine);
	lines.push_back({typeLine, "CPU type: " + type});
	if (figures.hasOs)
		lines.push_back({232, "OS: " + figures.osName + figures.osRelease + "    Build: " + figures.osBuild});
	return lines;
}

void CSystemReport::Write(const SSystemFigures& figures)
{
	for (const SSystemReportLine& line : GetLines(figures))
		CLog("systemsettings", line.line, 3) << line.text << "\n";
}

int64_t MeasureCpuSpeed(double seconds)
{
#if defined(__x86_64__) || defined(__i386__)
	using Clock = std::chrono::steady_clock;
	const auto start = Clock::now();
	const auto span = std::chrono::duration<double>(seconds);
	const uint64_t ticksBefore = __rdtsc();
	auto now = start;
	// The test is "not yet past", so even a span of 0 waits for the clock to advance and elapsed
	// cannot be 0 in the division below.
	while (now - start <= span)
		now = Clock::now();
	const uint64_t ticksAfter = __rdtsc();
	const double elapsed = std::chrono::duration<double>(now - start).count();
	// Ticks per second divided by a million: 3000000000 ticks in 1 second give 3000.
	return int64_t(double(ticksAfter - ticksBefore) / elapsed / 1000000.0);
#else
	(void)seconds;
	return 0;
#endif
}
