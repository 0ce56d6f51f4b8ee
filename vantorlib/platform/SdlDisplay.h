// The desktop the game's window opens on: its size, which new graphics settings start from.
#pragma once

// The size of the primary display's desktop; false, leaving the outputs alone, where there is no display.
bool GetDesktopSize(int& width, int& height);
