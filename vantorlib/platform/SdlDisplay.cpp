#include "platform/SdlDisplay.h"

#include "core/StringUtils.h"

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
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	return found;
}

namespace
{
std::string ToUtf8(const std::string& text)
{
	std::string utf8;
	for (const char byte : text)
	{
		const char16_t wide = Windows1252ToWide(static_cast<unsigned char>(byte));
		if (wide < 0x80)
			utf8 += static_cast<char>(wide);
		else if (wide < 0x800)
		{
			utf8 += static_cast<char>(0xC0 | wide >> 6);
			utf8 += static_cast<char>(0x80 | (wide & 0x3F));
		}
		else
		{
			utf8 += static_cast<char>(0xE0 | wide >> 12);
			utf8 += static_cast<char>(0x80 | (wide >> 6 & 0x3F));
			utf8 += static_cast<char>(0x80 | (wide & 0x3F));
		}
	}
	return utf8;
}
}

void ShowErrorBox(const std::string& title, const std::string& text)
{
	if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ToUtf8(title).c_str(), ToUtf8(text).c_str(), nullptr) != 0)
		std::cerr << title << ": " << text << std::endl;
}
