/*
 * Runs the lobby program as a child with its standard streams on pipes. The constructor forks and
 * hands over the input; ReadOutput gathers what the child prints into one string, which the
 * waiting methods search. Run and Stop collect the exit status and set m_Pid to -1, so the
 * destructor kills only a child not yet waited for. Processor time and memory come from /proc and
 * must be read before Stop.
 */
#include "LobbyProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
	// The child's exit code as the tests read it: -1 for an end by a signal.
	int LobbyExitCode(int status)
	{
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
}

CLobbyProcess::CLobbyProcess(const std::string& home, const std::vector<std::string>& words, const std::string& input)
{
	// Close-on-exec leaves the child just the copies made by dup2. Otherwise it would hold the
	// writing end of its own input and never see that input end.
	int output[2];
	int inputPipe[2];
	if (pipe2(output, O_CLOEXEC) != 0 || pipe2(inputPipe, O_CLOEXEC) != 0)
		throw std::runtime_error("cannot make the lobby process's pipes");
	std::vector<std::string> arguments{TALVORA_LOBBY_EXE};
	arguments.insert(arguments.end(), words.begin(), words.end());
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	// execv needs a null pointer at the end. The others point into arguments, which must not
	// change from here on.
	argv.push_back(nullptr);
	m_Pid = fork();
	if (m_Pid == 0)
	{
		dup2(inputPipe[0], STDIN_FILENO);
		dup2(output[1], STDOUT_FILENO);
		dup2(output[1], STDERR_FILENO);
		setenv("XDG_DATA_HOME", home.c_str(), 1);
		execv(argv[0], argv.data());
		// Reached only when execv fails; _exit skips the exit handlers inherited from the test
		// program.
		_exit(127);
	}
	// While the parent held this writing end, ReadOutput would never meet the end of the output.
	close(output[1]);
	close(inputPipe[0]);
	if (!input.empty() && write(inputPipe[1], input.data(), input.size()) < 0)
		throw std::runtime_error("cannot give the lobby process its input");
	close(inputPipe[1]);
	m_OutputFile = output[0];
	fcntl(m_OutputFile, F_SETFL, O_NONBLOCK);
}

CLobbyProcess::~CLobbyProcess()
{
	if (m_Pid > 0)
		Stop(SIGKILL);
	if (m_OutputFile >= 0)
		close(m_OutputFile);
}

int CLobbyProcess::Run(const std::string& home, const std::vector<std::string>& words, const std::string& input, std::string& output)
{
	CLobbyProcess process(home, words, input);
	int status = 0;
	// The output is read to its end before the wait, since a child blocked on a full pipe would
	// never exit.
	while (process.ReadOutput())
		poll(nullptr, 0, 5);
	waitpid(process.m_Pid, &status, 0);
	process.m_Pid = -1;
	output = process.m_Output;
	return LobbyExitCode(status);
}

std::string CLobbyProcess::ServerFolder(const std::string& home)
{
	return home + "/Kestrun/TalvoraLobby";
}

bool CLobbyProcess::ReadOutput()
{
	char buffer[4096];
	for (;;)
	{
		const ssize_t got = read(m_OutputFile, buffer, sizeof(buffer));
		// read gives 0 once the writing end is closed, and -1 when the pipe is merely empty, which
		// counts as still open.
		if (got > 0)
			m_Output.append(buffer, static_cast<std::size_t>(got));
		else
			return got < 0;
	}
}

bool CLobbyProcess::WaitForCount(const std::string& text, std::size_t count, double seconds)
{
	const auto start = std::chrono::steady_clock::now();
	std::size_t found = 0;
	// Each call counts from the start of the whole output, then goes on behind the last match, so
	// a text split between two reads is still found once.
	std::size_t searched = 0;
	for (;;)
	{
		const bool running = ReadOutput();
		for (std::size_t at = m_Output.find(text, searched); at != std::string::npos; at = m_Output.find(text, searched))
		{
			++found;
			searched = at + text.size();
		}
		if (found >= count)
			return true;
		if (!running || std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
			return false;
		pollfd wait{m_OutputFile, POLLIN, 0};
		poll(&wait, 1, 20);
	}
}

uint16_t CLobbyProcess::WaitForPort(double seconds)
{
	const std::string line = "listening on port ";
	if (!WaitFor(line, seconds) || !WaitFor("\n", seconds))
		return 0;
	const std::size_t at = m_Output.find(line) + line.size();
	return static_cast<uint16_t>(std::atoi(m_Output.c_str() + at));
}

int CLobbyProcess::Stop(int signal)
{
	kill(m_Pid, signal);
	int status = 0;
	waitpid(m_Pid, &status, 0);
	// The number may now belong to another process, so the destructor must not signal it.
	m_Pid = -1;
	while (ReadOutput())
		;
	return LobbyExitCode(status);
}

double CLobbyProcess::GetCpuSeconds() const
{
	std::ifstream stat("/proc/" + std::to_string(m_Pid) + "/stat");
	// The command name may itself hold spaces and parentheses, hence the search for the last
	// closing one.
	std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
	// The fields after the command name in parentheses; user and system time are the 12th and 13th.
	std::istringstream fields(text.substr(text.rfind(')') + 2));
	std::string field;
	double ticks = 0;
	for (int i = 1; i <= 13 && fields >> field; ++i)
	{
		if (i >= 12)
			ticks += std::atof(field.c_str());
	}
	// With 100 ticks a second, 250 ticks are 2.5 seconds.
	return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace
{
	// A field of the process's status in KiB; 0 when it is not there.
	long ReadLobbyProcessStatusKib(pid_t pid, const std::string& field)
	{
		std::ifstream status("/proc/" + std::to_string(pid) + "/status");
		for (std::string line; std::getline(status, line);)
		{
			// The field is passed with its colon and must begin the line; atol skips the blanks
			// before the number and stops at the unit.
			if (line.rfind(field, 0) == 0)
				return std::atol(line.c_str() + field.size());
		}
		return 0;
	}
}

long CLobbyProcess::GetPeakMemoryKib() const
{
	return ReadLobbyProcessStatusKib(m_Pid, "VmHWM:");
}

long CLobbyProcess::GetMemoryKib() const
{
	return ReadLobbyProcessStatusKib(m_Pid, "VmRSS:");
}
