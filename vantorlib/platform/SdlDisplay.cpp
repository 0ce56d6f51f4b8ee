#include "platform/SdlDisplay.h"

#include <SDL.h>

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
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	return found;
}
