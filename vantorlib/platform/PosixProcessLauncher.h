// The platform process launcher: starts a program with its own argument vector, never through a shell.
#pragma once

#include "core/ProcessLauncher.h"

#include <string>
#include <sys/types.h>
#include <vector>

class CPosixProcessLauncher : public CProcessLauncher
{
public:
	// Starts the program at once; a program that cannot be started is simply never running. A
	// program name without a '/' is looked up in PATH.
	CPosixProcessLauncher(const std::string& program, const std::vector<std::string>& arguments);
	// Neither waits for nor ends the program; collects its exit when it has ended already.
	~CPosixProcessLauncher() override;

	void Terminate() override;
	bool IsRunning() override;

	// The exit status once the program has ended, -1 before or when it never started.
	int GetExitCode() const { return m_ExitCode; }

private:
	pid_t m_Pid = 0;
	int m_ExitCode = -1;
};
