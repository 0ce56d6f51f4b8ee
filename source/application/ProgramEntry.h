// Start-up and shutdown of the whole program, callable from tests as from main.
#pragma once

#include <string>

// Below this many megabytes of video memory the program warns that it may run unsteadily; it starts all the same.
constexpr int MIN_VIDEO_MEMORY_MB = 50;

// The log line of the warning for that much video memory; empty when there is enough.
std::string GetVideoMemoryWarning(int megabytes);

// Runs the program with its command line; returns the process exit code.
int RunProgram(int argc, char** argv);
