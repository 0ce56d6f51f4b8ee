// Start-up and shutdown of the whole program, callable from tests as from main.
#pragma once

// Runs the program with its command line; returns the process exit code.
int RunProgram(int argc, char** argv);
