// The game's main window on SDL: opened at the graphics settings' size, with OpenGL where there is a screen.
#pragma once

#include <string>

#include "graphics/RenderWindow.h"

struct SDL_Window;

class CSdlWindow : public CRenderWindow
{
public:
	// Full screen gives a frameless window covering the screen at that size; otherwise a framed window
	// whose client area has that size, at (30, 30). On a screen the window takes an OpenGL 3.3 core
	// context (the render device draws there); the headless drivers open a plain window. A hidden window
	// serves to look at the hardware before the main window opens. The system cursor is hidden. Without a
	// usable video driver no window opens (IsOpen is false).
	CSdlWindow(const std::string& title, int width, int height, bool fullScreen, bool shown = true);
	~CSdlWindow() override;
	CSdlWindow(const CSdlWindow&) = delete;
	CSdlWindow& operator=(const CSdlWindow&) = delete;

	bool IsOpen() const { return m_window != nullptr; }
	SDL_Window* GetHandle() const { return m_window; }
	// False for a window of a driver without a screen (the dummy and offscreen drivers of headless runs).
	bool IsOnDisplay() const;
	// Whether the video driver shows windows on a screen, whether or not this window could open there.
	bool HasScreen() const { return m_videoStarted && DriverHasScreen(); }
	void Place(int left, int top, int width, int height) override;
	void Repaint() override;

	static void ShowSystemCursor(bool show);

private:
	// Whether the video driver in use shows windows on a screen.
	static bool DriverHasScreen();

	SDL_Window* m_window = nullptr;
	bool m_videoStarted = false;
};
