// A second process for tests that play two machines: the child runs on its own copy of everything and
// reports back a list of numbers through a pipe while the parent keeps working.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct SChildResult
{
	// False when the child ended by a signal.
	bool exited = false;
	int exitCode = -1;
	// What the child wrote before it ended.
	std::vector<int32_t> report;
};

// Forks. The child runs child(), writes the numbers it returns to the pipe and ends with exit code 0
// (3 when it could not write). The parent calls step until the child has ended or the seconds are up,
// then waits for it.
SChildResult RunChildProcess(const std::function<std::vector<int32_t>()>& child, const std::function<void()>& step,
	double seconds);
