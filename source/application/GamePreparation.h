// The game made ready to play once its date, its players and its random seed are set: a new game takes its past
// from the history, its starting forces and its first month's figures, a saved game rebuilds what its save did not
// keep, and the computer takes the countries no player leads. Shared by the game in the window and the headless
// game.
#pragma once

#include "core/Date.h"

#include <optional>

// The start date becomes the game's date for a new game; a saved game keeps its own.
void PrepareGameForPlay();

// The date at which this program began to play its game: a new game's start date, a saved game's own date; none
// before a game was made ready.
std::optional<CDate> GetSessionStartDate();
