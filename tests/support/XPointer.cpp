#include "XPointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

namespace
{
// The window's X connection and handle; false when the window is not on an X server.
bool GetXWindow(SDL_Window* window, SDL_SysWMinfo& info)
{
	SDL_VERSION(&info.version);
	return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
}

CXPointer::CXPointer(SDL_Window* window)
	: m_Window(window)
{
}

bool CXPointer::IsInstalled()
{
	return std::system("xdotool --version > /dev/null 2>&1") == 0;
}

bool CXPointer::Do(const std::string& words) const
{
	if (std::system(("xdotool " + words).c_str()) != 0)
		return false;
	// xdotool's requests were all carried out before it ended, so the events they made for the window come before
	// the answer to a round trip of the window's own connection.
	SDL_SysWMinfo info;
	if (!GetXWindow(m_Window, info))
		return false;
	XSync(info.info.x11.display, False);
	return true;
}

std::string CXPointer::MoveTo(int x, int y) const
{
	int left = 0;
	int top = 0;
	SDL_GetWindowPosition(m_Window, &left, &top);
	return "mousemove " + std::to_string(left + x) + " " + std::to_string(top + y) + " ";
}

bool CXPointer::Focus() const
{
	SDL_SysWMinfo info;
	return GetXWindow(m_Window, info) && Do("windowfocus --sync " + std::to_string(info.info.x11.window));
}
