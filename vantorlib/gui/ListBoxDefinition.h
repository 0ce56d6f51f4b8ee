// What a list box type of a ".gui" file says about the list boxes made from it.
#pragma once

#include <string>

#include "core/Mouse.h"

struct SListBoxDefinition
{
	std::string name;
	// The sprite type of the background picture; empty for none.
	std::string background;
	SPoint position;
	// Where the scrollbar stands beyond the list's right edge.
	SPoint offset;
	// The list area.
	SPoint size;
	// x insets the first row from the list's corner on both axes.
	SPoint borderSize;
	// ParseOrientation's number: the corner of the screen the position counts from.
	int orientation = 0;
	// A transparent list box leaves the hit tests to its rows.
	bool allwaysTransparent = false;
};
