// The colour codes of shown texts: 0xA7 and a letter colour what follows, 0xA7 and "!" ends the colour.
#pragma once

inline constexpr char COLOUR_WHITE[] = "\xA7W";
inline constexpr char COLOUR_YELLOW[] = "\xA7Y";
inline constexpr char COLOUR_GREEN[] = "\xA7G";
inline constexpr char COLOUR_RED[] = "\xA7R";
inline constexpr char COLOUR_END[] = "\xA7!";
