// The pointer's SDL events pushed into the window's queue as a hand gives them: a move, and the left button pressed
// or released at a point with a single click.
#pragma once

#include <SDL.h>

#include "core/Mouse.h"

inline void PushSdlMotion(SPoint at)
{
	SDL_Event event{};
	event.type = SDL_MOUSEMOTION;
	event.motion.x = at.x;
	event.motion.y = at.y;
	SDL_PushEvent(&event);
}

inline void PushSdlLeftButton(Uint32 type, SPoint at)
{
	SDL_Event event{};
	event.type = type;
	event.button.button = SDL_BUTTON_LEFT;
	event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
	event.button.clicks = 1;
	event.button.x = at.x;
	event.button.y = at.y;
	SDL_PushEvent(&event);
}
