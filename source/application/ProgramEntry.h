// Start-up and shutdown of the whole program, callable from tests as from main.
#pragma once

#include <string>

// Below this many megabytes of video memory the program warns that it may run unsteadily; it starts all the same.
constexpr int MIN_VIDEO_MEMORY_MB = 50;

// The log line of the warning for that much video memory; empty when there is enough.
std::string GetVideoMemoryWarning(int megabytes);

// The oldest pixel shaders the game runs with, major version in the high byte: what an OpenGL 3.3 core context gives.
constexpr int MIN_PIXEL_SHADER_VERSION = 0x200;

// The log line that ends start-up for pixel shaders of that version; empty when they will do.
std::string GetPixelShaderError(int version);

// Runs the program with its command line; returns the process exit code.
int RunProgram(int argc, char** argv);
