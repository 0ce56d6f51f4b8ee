// One FreeType face at a pixel height: the line is the height tall, glyphs are antialiased coverage.
#pragma once

#include <memory>

#include "graphics/FontFace.h"

struct FT_FaceRec_;

class CFreeTypeFontFace : public CFontFace
{
public:
	// Takes the face; library keeps the FreeType library alive as long as the face.
	CFreeTypeFontFace(std::shared_ptr<void> library, FT_FaceRec_* face, int pixelHeight);
	~CFreeTypeFontFace() override;
	CFreeTypeFontFace(const CFreeTypeFontFace&) = delete;
	CFreeTypeFontFace& operator=(const CFreeTypeFontFace&) = delete;

	int GetAscent() const override { return m_Ascent; }
	int GetLineHeight() const override { return m_LineHeight; }
	int GetAdvance(char32_t character) override;
	SGlyphBitmap RenderGlyph(char32_t character) override;

private:
	std::shared_ptr<void> m_Library;
	FT_FaceRec_* m_Face;
	int m_Ascent = 0;
	int m_LineHeight = 0;
};
