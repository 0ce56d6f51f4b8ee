// The front end's paintings: the sea chart behind the main menu, the game's title and the language cards of the first
// start.
#pragma once

#include "Canvas.h"

#include <string>

// The interface's sprites take their textures as padded to powers of two, so its pictures are sized so. The backdrop
// covers a 1920 x 1080 screen at a twentieth larger than its size; the chart's middle is what a 4:3 screen shows.
constexpr int MENU_BACKDROP_WIDTH = 2048;
constexpr int MENU_BACKDROP_HEIGHT = 1024;
constexpr int TITLE_WIDTH = 1024;
constexpr int TITLE_HEIGHT = 256;
constexpr int LANGUAGE_CARD_WIDTH = 256;
constexpr int LANGUAGE_CARD_HEIGHT = 128;
constexpr int LANGUAGE_COUNT = 14;

// An old chart of the Meridian Sea on parchment, darker towards its edges.
CCanvas PaintMenuBackdrop();
// "TALVORA" in gold with the subtitle under it, on a clear ground. The faces are DejaVu files of the folder.
CCanvas PaintTitle(const std::string& faceFolder);
// The card of the localisation's language column: its flag and its name in its own letters.
CCanvas PaintLanguageCard(int column, const std::string& faceFolder);
// The file name of a column's card, "card_english.png".
std::string LanguageCardName(int column);
