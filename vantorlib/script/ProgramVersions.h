// The names and values of the program's version records. The engine part of the application keeps two records:
// the checksum record, whose data value sums the game's files, and the engine record, named again at start-up
// and once the game data is loaded. The game keeps a record of its own; sessions carry it, the screens show it,
// and a lobby server without a configuration of its own expects it.
#pragma once

namespace NProgramVersions
{
// Both engine records are made with this name; the checksum record keeps it.
inline constexpr const char* APPLICATION = "Talvora v1.0";
// The engine record after the engine's start-up.
inline constexpr const char* ENGINE = "Vantor 1.0";
// The engine record once the game data is loaded.
inline constexpr const char* LOADED = "Orv 1.1";
inline constexpr int EXECUTABLE = 668;
inline constexpr int DATA = 667;
// The game's own record, with executable and data values 0.
inline constexpr const char* GAME = "TALVORA 1.0";
}
