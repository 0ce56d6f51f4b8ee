/*
 * Checks how gathered machine figures become numbered report lines, and that gathering works on
 * the machine running the test. Formatting takes a plain struct, so most tests fill in figures by
 * hand and get exact texts. Real figures differ between machines and are only checked for being
 * present.
 */
#include "core/SystemReport.h"

#include <gtest/gtest.h>

namespace
{
	// Joins number and text into one string, such as "182 CPU speed:       2400MHz", so a single
	// comparison covers both and the order of the lines.
	std::vector<std::string> Texts(const SSystemFigures& figures)
	{
		std::vector<std::string> texts;
		for (const SSystemReportLine& line : CSystemReport::GetLines(figures))
			texts.push_back(std::to_string(line.line) + " " + line.text);
		return texts;
	}
}

TEST(SystemReport, LinesShowTheFigures)
{
	SSystemFigures figures;
	figures.totalMemory = 2147483648u;
	figures.cpuSpeed = 2400;
	figures.processors = 8;
	figures.machine = "x86_64";
	figures.hasOs = true;
	// The trailing space belongs to the name and is what separates it from the release in the
	// expected line.
	figures.osName = "Linux ";
	figures.osRelease = "6.1.0";
	figures.osBuild = "#1 SMP";
	EXPECT_EQ(Texts(figures), (std::vector<std::string>{
		"180 System memory:   2048MB",
		"182 CPU speed:       2400MHz",
		"189 Number of processors: 8",
		"194 CPU type: x64",
		"232 OS: Linux 6.1.0    Build: #1 SMP",
	}));
}

TEST(SystemReport, MemoryRoundsUpToSixteenMegabytesWithoutWrapping)
{
	// One byte above 2048MB goes up to the next multiple of 16, 2064MB. 4294967295 must give
	// 4096MB, where rounding up in 32 bits would wrap to 0.
	struct
	{
		uint64_t bytes;
		const char* text;
	} cases[] = {
		{2147483648u, "System memory:   2048MB"},
		{2147483648u + 1, "System memory:   2064MB"},
		{4294967295u, "System memory:   4096MB"},
		{uint64_t(16) << 30, "System memory:   16384MB"},
		{0, "System memory:   0MB"},
	};
	for (const auto& c : cases)
	{
		SSystemFigures figures;
		figures.totalMemory = c.bytes;
		EXPECT_EQ(CSystemReport::GetLines(figures)[0].text, c.text) << c.bytes;
	}
}

TEST(SystemReport, ProcessorTypeFromTheMachineName)
{
	struct
	{
		const char* machine;
		int line;
		const char* text;
	} cases[] = {
		{"x86_64", 194, "CPU type: x64"},
		{"ia64", 197, "CPU type: Intel Itanium"},
		{"i686", 200, "CPU type: x86"},
		{"i386", 200, "CPU type: x86"},
		{"aarch64", 203, "CPU type: Unknown"},
	};
	for (const auto& c : cases)
	{
		SSystemFigures figures;
		figures.machine = c.machine;
		const std::vector<SSystemReportLine> lines = CSystemReport::GetLines(figures);
		// Must stop the test on a wrong size, because lines[3] is read next.
		ASSERT_EQ(lines.size(), 4u) << "no OS line without OS figures";
		EXPECT_EQ(lines[3].line, c.line) << c.machine;
		EXPECT_EQ(lines[3].text, c.text) << c.machine;
	}
}

TEST(SystemReport, GathersTheRunningMachine)
{
	const SSystemFigures figures = CSystemReport::Gather();
	EXPECT_GT(figures.totalMemory, 0u);
	EXPECT_GT(figures.processors, 0);
	EXPECT_TRUE(figures.hasOs);
	EXPECT_FALSE(figures.machine.empty());
#if defined(__x86_64__) || defined(__i386__)
	EXPECT_GT(MeasureCpuSpeed(0.01), 0);
#endif
}
