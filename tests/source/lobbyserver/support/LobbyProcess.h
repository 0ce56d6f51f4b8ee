// The lobby server program run as a process of its own for the tests and the benchmark, in a home
// folder of the test's: its output is collected, and its processor time and memory can be read.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class CLobbyProcess
{
public:
	// Starts "talvora-lobby" with the words, XDG_DATA_HOME set to the home folder and the input given;
	// the server's folder is <home>/Kestrun/TalvoraLobby.
	CLobbyProcess(const std::string& home, const std::vector<std::string>& words, const std::string& input = "");
	// Kills a process still running.
	~CLobbyProcess();
	CLobbyProcess(const CLobbyProcess&) = delete;
	CLobbyProcess& operator=(const CLobbyProcess&) = delete;

	// Runs the program to its end: its exit code (-1 when a signal ended it) and its output.
	static int Run(const std::string& home, const std::vector<std::string>& words, const std::string& input, std::string& output);
	// The folder the program keeps its database, configuration and logs in.
	static std::string ServerFolder(const std::string& home);

	// Waits until the output holds the text; false when the seconds pass first or the process ends.
	bool WaitFor(const std::string& text, double seconds) { return WaitForCount(text, 1, seconds); }
	// The same, for the text that many times.
	bool WaitForCount(const std::string& text, std::size_t count, double seconds);
	// The port of the "listening on port" line; 0 when none came within the seconds.
	uint16_t WaitForPort(double seconds);
	// Sends the signal and waits for the end: the exit code, -1 when a signal ended it.
	int Stop(int signal);
	const std::string& GetOutput() const { return m_Output; }
	pid_t GetPid() const { return m_Pid; }
	// Processor seconds used so far, user and system, and the most memory held at once in KiB.
	double GetCpuSeconds() const;
	long GetPeakMemoryKib() const;
	// The memory held now, in KiB.
	long GetMemoryKib() const;

private:
	// Reads what is there without waiting; false at the end of the output.
	bool ReadOutput();

	pid_t m_Pid = -1;
	int m_OutputFile = -1;
	std::string m_Output;
};
