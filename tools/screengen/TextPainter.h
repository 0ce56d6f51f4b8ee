// Lays out a line of text with FreeType and gives its glyphs' coverage as a mask, for the lettering of the title and
// the language cards.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One line's coverage: one float a pixel, 0 to 1, rows top first; the baseline lies at row baseline.
struct STextMask
{
	int width = 0;
	int height = 0;
	int baseline = 0;
	std::vector<float> coverage;
};

class CTextPainter
{
public:
	// The face file at the height in pixels; IsOpen() tells whether it could be read.
	CTextPainter(const std::string& faceFile, int pixelSize);
	~CTextPainter();
	CTextPainter(const CTextPainter&) = delete;
	CTextPainter& operator=(const CTextPainter&) = delete;

	bool IsOpen() const;
	// The text (code points) with a margin of clear pixels on every side and tracking extra pixels between letters.
	STextMask Mask(const std::u32string& text, int margin, int tracking) const;

private:
	struct SFace;
	std::unique_ptr<SFace> m_Face;
};
