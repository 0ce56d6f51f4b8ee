// The tooltip of whatever the pointer rests on, a map object or a window element: a short text, a longer description and a shortcut line, and where it is shown.
#pragma once

#include <cstdint>
#include <string>

struct CTooltipInfo
{
	std::string text;
	std::string description{};
	// The third text: the shortcut line.
	std::string shortcut{};
	// Screen position; with the first flag clear it is the tooltip's bottom edge rather than its top edge.
	std::int16_t x = 0;
	std::int16_t y = 0;
	std::uint8_t flags[2] = {1, 1};
};
