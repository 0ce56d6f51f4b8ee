/*
 * Measures and draws the characters of one FreeType face, loading each into the face's single
 * glyph slot and copying out what is needed.
 */
#include "platform/FreeTypeFontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace
{
	// FreeType counts 64 units to a pixel; adding 32 rounds to the nearest: 100 units give 2
	// pixels, 95 give 1.
	int RoundedPixels(FT_Pos value)
	{
		return static_cast<int>((value + 32) >> 6);
	}
}

CFreeTypeFontFace::CFreeTypeFontFace(std::shared_ptr<void> library, FT_FaceRec_* face, int pixelHeight)
	: m_Library(std::move(library)), m_Face(face)
{
	// The height is the whole line, as the interface's layout counts it.
	FT_Size_RequestRec request{};
	request.type = FT_SIZE_REQUEST_TYPE_CELL;
	request.height = static_cast<FT_Long>(pixelHeight) * 64;
	FT_Request_Size(m_Face, &request);
	m_Ascent = RoundedPixels(m_Face->size->metrics.ascender);
	m_LineHeight = pixelHeight;
}

CFreeTypeFontFace::~CFreeTypeFontFace()
{
	// The face closes here, before m_Library is released as a member.
	FT_Done_Face(m_Face);
}

int CFreeTypeFontFace::GetAdvance(char32_t character)
{
	// A space passes, since it moves the pen; RenderGlyph leaves it out, having nothing to draw.
	if (character < U' ' || FT_Load_Char(m_Face, character, FT_LOAD_DEFAULT) != 0)
		return 0;
	return RoundedPixels(m_Face->glyph->advance.x);
}

SGlyphBitmap CFreeTypeFontFace::RenderGlyph(char32_t character)
{
	SGlyphBitmap bitmap;
	if (character <= U' ' || FT_Load_Char(m_Face, character, FT_LOAD_RENDER) != 0)
		return bitmap;
	const FT_GlyphSlot slot = m_Face->glyph;
	const FT_Bitmap& source = slot->bitmap;
	if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0)
		return bitmap;
	bitmap.width = static_cast<int>(source.width);
	bitmap.height = static_cast<int>(source.rows);
	bitmap.left = slot->bitmap_left;
	bitmap.top = slot->bitmap_top;
	bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
	// Rows are copied singly because FreeType's pitch may exceed the width.
	for (int row = 0; row < bitmap.height; ++row)
		std::memcpy(&bitmap.coverage[static_cast<size_t>(row * bitmap.width)], source.buffer + row * source.pitch, static_cast<size_t>(bitmap.width));
	return bitmap;
}
