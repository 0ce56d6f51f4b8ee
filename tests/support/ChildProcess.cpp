/*
 * Forks a child whose numbers come back as raw bytes through a pipe, which the parent polls
 * between calls of step.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

SChildResult RunChildProcess(const std::function<std::vector<int32_t>()>& child, const std::function<void()>& step,
	double seconds)
{
	SChildResult result;
	int channel[2];
	if (pipe(channel) != 0)
		return result;
	const pid_t id = fork();
	if (id < 0)
		return result;
	if (id == 0)
	{
		close(channel[0]);
		const std::vector<int32_t> report = child();
		const ssize_t written = write(channel[1], report.data(), report.size() * sizeof(int32_t));
		close(channel[1]);
		// Skips the exit handlers and stdio buffers copied from the parent.
		_exit(written >= 0 ? 0 : 3);
	}
	// While the parent held this end, read would never return 0 at the child's end.
	close(channel[1]);
	// An empty pipe then gives -1 and the loop goes on to the next step.
	fcntl(channel[0], F_SETFL, O_NONBLOCK);

	std::vector<uint8_t> bytes;
	const auto start = std::chrono::steady_clock::now();
	while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
	{
		step();
		uint8_t buffer[4096];
		const ssize_t got = read(channel[0], buffer, sizeof(buffer));
		if (got > 0)
			bytes.insert(bytes.end(), buffer, buffer + got);
		else if (got == 0)
			break;
	}
	close(channel[0]);
	int status = 0;
	waitpid(id, &status, 0);
	result.exited = WIFEXITED(status);
	result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
	// Only whole numbers count: 10 bytes give 2.
	result.report.resize(bytes.size() / sizeof(int32_t));
	std::memcpy(result.report.data(), bytes.data(), result.report.size() * sizeof(int32_t));
	return result;
}
