/*
 * Spawns a child process and follows it by its pid, where 0 means never started or already
 * collected. IsRunning collects the exit status without blocking; Terminate kills a running child
 * and waits for it.
 */
#include "platform/PosixProcessLauncher.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

CPosixProcessLauncher::CPosixProcessLauncher(const std::string& program, const std::vector<std::string>& arguments)
{
	std::vector<char*> argv;
	argv.push_back(const_cast<char*>(program.c_str()));
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	pid_t pid = 0;
	if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0)
		m_Pid = pid;
}

CPosixProcessLauncher::~CPosixProcessLauncher()
{
	IsRunning();
}

bool CPosixProcessLauncher::IsRunning()
{
	if (m_Pid <= 0)
		return false;
	int status = 0;
	const pid_t result = ::waitpid(m_Pid, &status, WNOHANG);
	if (result == 0)
		return true;
	// A normal exit gives its own status; death by a signal gives 128 plus its number, so SIGKILL
	// (9) yields 137.
	if (result == m_Pid)
		m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	// The system may reuse a collected pid, so it is forgotten here.
	m_Pid = 0;
	return false;
}

void CPosixProcessLauncher::Terminate()
{
	if (!IsRunning())
		return;
	::kill(m_Pid, SIGKILL);
	int status = 0;
	if (::waitpid(m_Pid, &status, 0) == m_Pid)
		m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	m_Pid = 0;
}
