/*
 * Runs Xvfb as a child process and reads pixels from the screen file it keeps in a temporary
 * folder. The constructor learns the display number through a pipe and leaves a reason in m_Error
 * when a step fails. The destructor stops the child and waits for it before the member m_Screen
 * removes the folder.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "TempDir.h"

namespace
{
	bool IsInstalled(const std::string& program)
	{
		const char* path = std::getenv("PATH");
		std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
		std::string folder;
		while (std::getline(folders, folder, ':'))
			if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
				return true;
		return false;
	}

	// Reads the display number Xvfb writes once it accepts connections; empty after the seconds.
	std::string ReadDisplayNumber(int fd, int seconds)
	{
		// The timeout starts afresh for each byte. "7" and a newline give "7"; the end of the
		// pipe, as when the child has died, ends the number too.
		std::string number;
		pollfd waiting{fd, POLLIN, 0};
		while (poll(&waiting, 1, seconds * 1000) > 0)
		{
			char c = 0;
			if (read(fd, &c, 1) != 1 || c == '\n')
				break;
			number += c;
		}
		return number;
	}

	uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t field)
	{
		const size_t at = field * 4;
		return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) | (static_cast<uint32_t>(bytes[at + 2]) << 8)
			| bytes[at + 3];
	}
}

CXvfbServer::CXvfbServer(int width, int height)
	: m_Screen(std::make_unique<CTempDir>())
{
	if (!IsInstalled("Xvfb"))
	{
		m_Error = "Xvfb is not installed (tools/packages.txt lists it)";
		return;
	}
	int fds[2];
	if (pipe(fds) != 0)
	{
		m_Error = "No pipe";
		return;
	}
	const std::string displayFd = std::to_string(fds[1]);
	const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
	const std::string folder = m_Screen->Str();
	m_Process = fork();
	if (m_Process == 0)
	{
		close(fds[0]);
		const int quiet = open("/dev/null", O_WRONLY);
		dup2(quiet, STDOUT_FILENO);
		dup2(quiet, STDERR_FILENO);
		execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", folder.c_str(), "-nolisten",
			"tcp", "-noreset", "-wr", static_cast<char*>(nullptr));
		// Reached only when execlp fails. _exit skips the exit handlers and stream buffers copied
		// from the test program.
		_exit(127);
	}
	// While the parent held this end open, a dead child would not show as the end of the pipe, and
	// the read would wait out its 20 seconds.
	close(fds[1]);
	const std::string number = m_Process > 0 ? ReadDisplayNumber(fds[0], 20) : "";
	close(fds[0]);
	if (number.empty())
		m_Error = "Xvfb did not start";
	else
		m_Display = ":" + number;
}

CXvfbServer::~CXvfbServer()
{
	// After a failed start the id is -1, and kill with -1 would signal every process the user may
	// signal.
	if (m_Process <= 0)
		return;
	kill(m_Process, SIGTERM);
	int status = 0;
	waitpid(m_Process, &status, 0);
}

bool CXvfbServer::ReadPixel(int x, int y, uint32_t& rgb) const
{
	// The screen file is an X window dump: a header of big-endian words, a colour table, then the rows.
	std::ifstream file(m_Screen->Str() + "/Xvfb_screen0", std::ios::binary);
	std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	if (bytes.size() < 100)
		return false;
	const uint32_t headerSize = BigEndian(bytes, 0);
	const uint32_t width = BigEndian(bytes, 4);
	const uint32_t height = BigEndian(bytes, 5);
	const uint32_t bitsPerPixel = BigEndian(bytes, 11);
	const uint32_t bytesPerLine = BigEndian(bytes, 12);
	const uint32_t colours = BigEndian(bytes, 19);
	if (bitsPerPixel != 32 || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width || static_cast<uint32_t>(y) >= height)
		return false;
	// With a header of 160 bytes, 256 colours and 2560 bytes a line, pixel (3, 2) is at 160 + 3072
	// + 5120 + 12 = 8364.
	const size_t at = headerSize + colours * 12u + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4;
	if (at + 4 > bytes.size())
		return false;
	// Pixels are words in the server's byte order, 0 for least significant byte first.
	const uint32_t b0 = bytes[at];
	const uint32_t b1 = bytes[at + 1];
	const uint32_t b2 = bytes[at + 2];
	const uint32_t b3 = bytes[at + 3];
	// In byte order 0 the bytes 33 22 11 00 make 0x00112233.
	const uint32_t word = BigEndian(bytes, 7) == 0 ? (b3 << 24) | (b2 << 16) | (b1 << 8) | b0 : (b0 << 24) | (b1 << 16) | (b2 << 8) | b3;
	rgb = word & 0xFFFFFF;
	return true;
}
