// The loading screens' paintings of the Meridian Sea: a coast at dusk, a harbour at dawn and a battle in the straits.
//
// Each is 1920 x 1440, the size at which the loading screen shows one texel a pixel on a screen 1920 wide; a 16:9
// screen shows the middle 1080 rows, so what matters lies between rows 180 and 1260.
#pragma once

#include "Canvas.h"

constexpr int LOADING_SCREEN_WIDTH = 1920;
constexpr int LOADING_SCREEN_HEIGHT = 1440;

CCanvas PaintCoastAtDusk();
CCanvas PaintHarbourAtDawn();
CCanvas PaintStraitsBattle();
