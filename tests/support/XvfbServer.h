// An X server without a screen for the tests that open a window.
//
// Started on a free display number, its screen kept in a file the test reads, stopped when the test ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

class CTempDir;

class CXvfbServer
{
public:
	// Starts Xvfb with a white screen of that size at 24 bits; IsRunning is false, with the reason, when it
	// is not installed or does not start.
	CXvfbServer(int width, int height);
	~CXvfbServer();
	CXvfbServer(const CXvfbServer&) = delete;
	CXvfbServer& operator=(const CXvfbServer&) = delete;

	bool IsRunning() const { return m_Process > 0 && !m_Display.empty(); }
	const std::string& GetError() const { return m_Error; }
	// The value of DISPLAY that reaches the server, such as ":7".
	const std::string& GetDisplay() const { return m_Display; }
	// The screen's pixel as 0xRRGGBB; false when the screen cannot be read.
	bool ReadPixel(int x, int y, uint32_t& rgb) const;

private:
	std::unique_ptr<CTempDir> m_Screen;
	pid_t m_Process = -1;
	std::string m_Display;
	std::string m_Error;
};
