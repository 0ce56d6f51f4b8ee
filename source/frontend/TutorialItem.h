// One text or picture of a tutorial window, in the order its file gives them.
#pragma once

#include <string>

struct CTutorialItem
{
	// A localisation key, or for a picture the sprite type's name.
	std::string key;
	bool picture = false;
};
