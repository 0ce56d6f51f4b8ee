/*
 * Opens a font face through FreeType and lays out one line of text as a coverage mask. The layout
 * takes two passes over the letters: the first finds the pen positions and the width, the second
 * renders the glyphs into a mask of that size. Both use the face's single glyph slot, so one
 * painter must not serve two threads at once, even though Mask is const.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct CTextPainter::SFace
{
	FT_Library library = nullptr;
	FT_Face face = nullptr;
};

CTextPainter::CTextPainter(const std::string& faceFile, int pixelSize)
	: m_Face(std::make_unique<SFace>())
{
	if (FT_Init_FreeType(&m_Face->library) != 0)
		return;
	// Setting the size can fail with the face already open; it is closed and cleared then, since a
	// null face is how IsOpen() tells failure.
	if (FT_New_Face(m_Face->library, faceFile.c_str(), 0, &m_Face->face) != 0 || FT_Set_Pixel_Sizes(m_Face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
	{
		if (m_Face->face != nullptr)
			FT_Done_Face(m_Face->face);
		m_Face->face = nullptr;
	}
}

CTextPainter::~CTextPainter()
{
	// The face goes before its library, because closing the library frees the faces still open in
	// it.
	if (m_Face->face != nullptr)
		FT_Done_Face(m_Face->face);
	if (m_Face->library != nullptr)
		FT_Done_FreeType(m_Face->library);
}

bool CTextPainter::IsOpen() const
{
	return m_Face->face != nullptr;
}

STextMask CTextPainter::Mask(const std::u32string& text, int margin, int tracking) const
{
	STextMask mask;
	if (!IsOpen())
		return mask;
	FT_Face face = m_Face->face;
	// FreeType measures in 64ths of a pixel, and its descender is negative below the baseline,
	// hence the sign.
	const int ascender = static_cast<int>(face->size->metrics.ascender / 64);
	const int descender = static_cast<int>(-face->size->metrics.descender / 64);
	// First the pen positions, then the glyphs into a mask of the width they need.
	std::vector<int> pens;
	int pen = 0;
	FT_UInt previous = 0;
	for (char32_t letter : text)
	{
		const FT_UInt index = FT_Get_Char_Index(face, letter);
		if (previous != 0 && index != 0 && FT_HAS_KERNING(face))
		{
			FT_Vector kerning{};
			if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0)
				pen += static_cast<int>(kerning.x / 64);
		}
		// One position a letter, even if its glyph fails to load, so that pens[i] stays matched to
		// text[i].
		pens.push_back(pen);
		if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
			pen += static_cast<int>(face->glyph->advance.x / 64) + tracking;
		previous = index;
	}
	// Takes off the tracking after the last letter. Three advances of 10 with tracking 4 and
	// margin 5 give 42 - 4 + 10 + 2 = 50.
	mask.width = pen - tracking + margin * 2 + 2;
	mask.height = ascender + descender + margin * 2;
	mask.baseline = margin + ascender;
	mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		const FT_UInt index = FT_Get_Char_Index(face, text[i]);
		if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
			continue;
		const FT_GlyphSlot slot = face->glyph;
		const FT_Bitmap& bitmap = slot->bitmap;
		for (unsigned row = 0; row < bitmap.rows; ++row)
			for (unsigned column = 0; column < bitmap.width; ++column)
			{
				const int x = margin + pens[i] + slot->bitmap_left + static_cast<int>(column);
				const int y = mask.baseline - slot->bitmap_top + static_cast<int>(row);
				// A glyph may reach beyond its advance or the line's height; what falls outside
				// the mask is dropped.
				if (x < 0 || y < 0 || x >= mask.width || y >= mask.height)
					continue;
				float& cell = mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
				const float value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column] / 255.0f;
				// Overlapping glyphs keep the stronger coverage, so the value never passes 1.
				cell = cell > value ? cell : value;
			}
	}
	return mask;
}
