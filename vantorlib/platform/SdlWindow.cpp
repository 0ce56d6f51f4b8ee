/*
 * Opens the main window on SDL's video subsystem and takes both down in reverse order. The
 * constructor starts video, asks for OpenGL if the driver has a screen, creates the window and
 * hides the system cursor. It returns early on failure; m_videoStarted and m_window record how far
 * it got, so the destructor undoes only what succeeded.
 */
#include "platform/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "core/Log.h"
#include "platform/GlContext.h"

namespace
{
	const int WINDOW_LEFT = 30;
	const int WINDOW_TOP = 30;
}

CSdlWindow::CSdlWindow(const std::string& title, int width, int height, bool fullScreen, bool shown)
{
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		CLog("window", __LINE__, LOG_KERNEL_RELEASE) << "No video: " << SDL_GetError() << std::endl;
		return;
	}
	m_videoStarted = true;
	// Only ASCII reaches the title, so the text is the same in Windows-1252 and UTF-8.
	std::string asciiTitle;
	// Works byte by byte, so a letter of two UTF-8 bytes becomes two question marks.
	for (char c : title)
		asciiTitle += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
	Uint32 flags = fullScreen ? (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS) : 0;
	// SDL uses the OpenGL attributes when it creates the window, so they must be set before
	// SDL_CreateWindow.
	if (DriverHasScreen())
	{
		// Frames are drawn into the device's own targets and copied into the window, which needs no depth buffer.
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
		// The OpenGL driver starts with the window.
		CGlContext::KeepSoftwareRasteriserOnDrawingThread();
		flags |= SDL_WINDOW_OPENGL;
	}
	const int left = fullScreen ? 0 : WINDOW_LEFT;
	const int top = fullScreen ? 0 : WINDOW_TOP;
	m_window = SDL_CreateWindow(asciiTitle.c_str(), left, top, width, height, flags | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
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
	// SDL counts the starts of a subsystem, so only a start that succeeded may be matched by a
	// quit.
	if (m_videoStarted)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CSdlWindow::DriverHasScreen()
{
	const char* driver = SDL_GetCurrentVideoDriver();
	// The name is null while no video driver is running, which counts as having no screen.
	return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

bool CSdlWindow::IsOnDisplay() const
{
	return m_window != nullptr && DriverHasScreen();
}

void CSdlWindow::Place(int left, int top, int width, int height)
{
	if (m_window == nullptr)
		return;
	SDL_SetWindowSize(m_window, width, height);
	SDL_SetWindowPosition(m_window, left, top);
}

void CSdlWindow::Repaint()
{
	if (m_window != nullptr)
		SDL_ShowWindow(m_window);
}

void CSdlWindow::ShowSystemCursor(bool show)
{
	SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
