/*
 * Asks SDL for the desktop size and shows failure messages, neither needing an open window.
 */
#include "platform/SdlDisplay.h"

#include "platform/SdlInput.h"

#include <SDL.h>

#include <iostream>

bool GetDesktopSize(int& width, int& height)
{
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		return false;
	SDL_DisplayMode mode{};
	const bool found = SDL_GetDesktopDisplayMode(0, &mode) == 0;
	if (found)
	{
		width = mode.w;
		height = mode.h;
	}
	// SDL counts subsystem starts, so video keeps running if it was already in use.
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	return found;
}

void ShowErrorBox(const std::string& title, const std::string& text)
{
	if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Windows1252ToUtf8(title).c_str(), Windows1252ToUtf8(text).c_str(), nullptr) != 0)
		std::cerr << title << ": " << text << std::endl;
}
