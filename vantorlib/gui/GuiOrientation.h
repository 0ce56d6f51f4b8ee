// The anchors of interface positions: a corner, an edge centre or the centre of the screen or of the parent.
#pragma once

#include <string>

#include "core/Mouse.h"

enum EGuiOrientation
{
	ORIENTATION_UPPER_LEFT,
	ORIENTATION_UPPER_RIGHT,
	ORIENTATION_LOWER_LEFT,
	ORIENTATION_LOWER_RIGHT,
	ORIENTATION_CENTER,
	ORIENTATION_CENTER_UP,
	ORIENTATION_CENTER_DOWN
};

// The anchor of a name, compared exactly ("LOWER_RIGHT"); any other text is the upper left corner.
int ParseOrientation(const std::string& name);
// What the anchor adds to a position measured from it in an area of the given width and height: 0, the width
// or half of it (truncated) across, 0, the height or half of it down.
SPoint OrientationOffset(int orientation, SPoint area);
