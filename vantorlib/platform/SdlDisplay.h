// The desktop the game's window opens on: its size, which new graphics settings start from, and the message box of a failure.
#pragma once

#include <string>

// The size of the primary display's desktop; false, leaving the outputs alone, where there is no display.
bool GetDesktopSize(int& width, int& height);
// A message box of the failure over the desktop (text in Windows-1252); written to the error stream where there
// is no display.
void ShowErrorBox(const std::string& title, const std::string& text);
