// The pointer and keyboard of an X server moved as a hand moves them (through xdotool), for a test's SDL window on
// that server: the window takes the events as it would a player's.
#pragma once

#include <string>

struct SDL_Window;

class CXPointer
{
public:
	// The window's server is the one of DISPLAY.
	explicit CXPointer(SDL_Window* window);

	// Whether xdotool is there to move the pointer.
	static bool IsInstalled();
	// Runs xdotool with the words; once it returns, every event it made waits in the window's event queue. False
	// when xdotool failed.
	bool Do(const std::string& words) const;
	// xdotool's words that move the pointer to the point of the window.
	std::string MoveTo(int x, int y) const;
	// The window takes the keyboard.
	bool Focus() const;

private:
	SDL_Window* m_Window;
};
