// What a text box type of a ".gui" file says about the text boxes made from it.
#pragma once

#include <string>
#include <vector>

#include "core/Mouse.h"

class CTextBlock;

struct STextBoxDefinition
{
	// The type's name; a text box's text sprite type has this name.
	std::string name;
	std::string font;
	std::string textureFile;
	SPoint position;
	// 0 left, 1 right, 2 centre, 3 justified (instant text boxes only).
	int format = 0;
	SPoint borderSize;
	// Localised already.
	std::string text;
	int maxWidth = 0;
	int maxHeight = 0;
	bool fixedSize = false;
	// ParseOrientation's number.
	int orientation = 0;
	bool alwaysTransparent = false;
	// The type's "textblock" blocks in file order; the type owns them.
	std::vector<const CTextBlock*> textBlocks;
};
