// What an edit box type of a ".gui" file says about the edit boxes made from it.
#pragma once

#include <string>

#include "core/Mouse.h"

struct SEditBoxDefinition
{
	std::string name;
	std::string font;
	std::string textureFile;
	SPoint position;
	SPoint size;
	SPoint borderSize;
	// Localised already.
	std::string text;
	// ParseOrientation's number, within the parent's size.
	int orientation = 0;
	// Where the cursor stands beside the caret.
	SPoint cursorOffset;
};
