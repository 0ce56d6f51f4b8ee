// One typeface at one pixel height, as the font layer of the platform opens it: line metrics, advances and glyph coverage.
#pragma once

#include <cstdint>
#include <vector>

// A glyph's picture: coverage bytes (0 to 255) row by row from the top, placed relative to the pen on the baseline.
struct SGlyphBitmap
{
	int width = 0;
	int height = 0;
	// From the pen to the picture's left column, and from the baseline up to its top row.
	int left = 0;
	int top = 0;
	std::vector<uint8_t> coverage;
};

class CFontFace
{
public:
	virtual ~CFontFace() = default;

	// Pixels from the top of a line down to the baseline, and from one line's top to the next one's.
	virtual int GetAscent() const = 0;
	virtual int GetLineHeight() const = 0;
	// How far the pen moves after the character.
	virtual int GetAdvance(char32_t character) = 0;
	// The character's picture; empty (0 x 0) for a character without one, such as the blank.
	virtual SGlyphBitmap RenderGlyph(char32_t character) = 0;
};
