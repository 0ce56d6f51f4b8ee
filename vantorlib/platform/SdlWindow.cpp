#include "platform/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "core/Log.h"

namespace
{
	const int WINDOW_LEFT = 30;
	const int WINDOW_TOP = 30;
}

CSdlWindow::CSdlWindow(const std::string& title, int width, int height, bool fullScreen)
{
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		CLog("window", __LINE__, LOG_KERNEL_RELEASE) << "No video: " << SDL_GetError() << std::endl;
		return;
	}
	m_videoStarted = true;
	// Only ASCII reaches the title, so the text is the same in Windows-1252 and UTF-8.
	std::string asciiTitle;
	for (char c : title)
		asciiTitle += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
	const Uint32 flags = fullScreen ? (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS) : 0;
	const int left = fullScreen ? 0 : WINDOW_LEFT;
	const int top = fullScreen ? 0 : WINDOW_TOP;
	m_window = SDL_CreateWindow(asciiTitle.c_str(), left, top, width, height, flags | SDL_WINDOW_SHOWN);
	if (m_window == nullptr)
	{
		CLog("window", __LINE__, LOG_KERNEL_RELEASE) << "Could not create the main window: " << SDL_GetError() << std::endl;
		return;
	}
	ShowSystemCursor(false);
}

CSdlWindow::~CSdlWindow()
{
	if (m_window != nullptr)
		SDL_DestroyWindow(m_window);
	if (m_videoStarted)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlWindow::IsOnDisplay() const
{
	if (m_window == nullptr)
		return false;
	const char* driver = SDL_GetCurrentVideoDriver();
	return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void CSdlWindow::Clear()
{
	if (!IsOnDisplay())
		return;
	SDL_Surface* surface = SDL_GetWindowSurface(m_window);
	if (surface == nullptr)
		return;
	SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
	SDL_UpdateWindowSurface(m_window);
}

void CSdlWindow::ShowSystemCursor(bool show)
{
	SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
