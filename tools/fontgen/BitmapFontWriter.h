// Draws a bitmap font with FreeType: a glyph page (a 32-bit TGA, white with the glyphs' coverage as alpha) and its
// text descriptor (".fnt") for the Windows-1252 bytes from the blank up.
#pragma once

#include <string>

// One font the game names: its name (the base of the two files), the face file and the size in pixels.
struct SBitmapFontSpec
{
	std::string name;
	std::string faceFile;
	std::string faceName;
	int pixelSize = 0;
	int pageWidth = 0;
};

// The fonts of the sample data: "fps" for small interface text, "tahoma_60" for floating map texts,
// "loading_font" for the status line of the loading screen and "map_name" for the names written on the map.
const SBitmapFontSpec* GetSampleBitmapFonts(int& count);

// Writes name.fnt and name.tga into the folder; false, with the reason, when the face cannot be read or the
// glyphs do not fit a page of at most 1024 rows.
bool WriteBitmapFont(const SBitmapFontSpec& spec, const std::string& folder, std::string& error);
