// A face without pictures for headless runs and tests: lines are the height tall and every printable character is half the height wide.
#pragma once

#include "graphics/FontFace.h"

class CNullFontFace : public CFontFace
{
public:
	// Heights below 2 count as 2.
	explicit CNullFontFace(int pixelHeight);

	int GetAscent() const override { return m_Height * 4 / 5; }
	int GetLineHeight() const override { return m_Height; }
	// Half the height for every character from the blank up, 0 for control characters.
	int GetAdvance(char32_t character) override;
	SGlyphBitmap RenderGlyph(char32_t) override { return {}; }

private:
	int m_Height;
};
