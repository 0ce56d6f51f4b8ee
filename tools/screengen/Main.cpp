// make_screens [graphics folder]: paints the loading screens, the main menu's backdrop and title and the language
// cards, by default into data/gfx/.
#include <cstdio>
#include <string>

#include "SampleScreens.h"

int main(int argc, char** argv)
{
	const std::string folder = argc > 1 ? argv[1] : std::string(TALVORA_SOURCE_DIR) + "/data/gfx";
	std::string error;
	if (!WriteSampleScreens(folder, "/usr/share/fonts/truetype/dejavu", error))
	{
		std::fprintf(stderr, "make_screens: %s\n", error.c_str());
		return 1;
	}
	return 0;
}
