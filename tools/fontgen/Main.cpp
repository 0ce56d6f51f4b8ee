// make_bitmap_fonts [output folder]: writes the sample bitmap fonts, by default into data/gfx/fonts/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "BitmapFontWriter.h"

int main(int argc, char** argv)
{
	const std::string folder = argc > 1 ? argv[1] : std::string(TALVORA_SOURCE_DIR) + "/data/gfx/fonts";
	std::filesystem::create_directories(folder);
	int count = 0;
	const SBitmapFontSpec* fonts = GetSampleBitmapFonts(count);
	for (int i = 0; i < count; ++i)
	{
		std::string error;
		if (!WriteBitmapFont(fonts[i], folder, error))
		{
			std::fprintf(stderr, "%s: %s\n", fonts[i].name.c_str(), error.c_str());
			return 1;
		}
	}
	return 0;
}
