/*
 * Turns an outline font into a bitmap font: a TGA page with the glyph images and a text descriptor
 * saying where each glyph lies and how to place it. WriteBitmapFont runs the steps in a fixed
 * order over one shared list of glyphs. RenderGlyphs fills it from the face, PackGlyphs then sets
 * the page positions, and only after that can PageTga and Descriptor read it. A failed step ends
 * the run with a message in the error argument.
 */
#include "BitmapFontWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/StringUtils.h"

namespace
{
	constexpr int MAX_PAGE_HEIGHT = 1024;
	// Texels left clear between glyphs on the page.
	constexpr int GLYPH_SPACING = 1;

	// Each row gives the output file name, the face to load, the face name written to the
	// descriptor, the pixel size and the page width.
	const SBitmapFontSpec SAMPLE_FONTS[] = {
		{"fps", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", 14, 256},
		{"tahoma_60", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", 60, 1024},
		{"loading_font", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVu Serif", 18, 256},
		{"map_name", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVu Serif", 48, 1024},
	};

	// The code is the Windows-1252 byte written to the descriptor, while index is the glyph number
	// inside the face, needed later for kerning. coverage holds width * height bytes, row after
	// row without padding, and PageTga relies on that.
	struct SRenderedGlyph
	{
		int code = 0;
		unsigned int index = 0;
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
		int xoffset = 0;
		int yoffset = 0;
		int xadvance = 0;
		std::vector<uint8_t> coverage;
	};

	struct SFreeType
	{
		FT_Library library = nullptr;
		FT_Face face = nullptr;
		// The face has to go first, because FT_Done_FreeType also frees the faces of its library.
		// The null checks cover a setup that stopped halfway.
		~SFreeType()
		{
			if (face != nullptr)
				FT_Done_Face(face);
			if (library != nullptr)
				FT_Done_FreeType(library);
		}
	};

	// Whether the byte is a character of Windows-1252 (not a control byte nor one of its unused bytes).
	char32_t CharacterOfByte(int byte)
	{
		const char32_t character = Windows1252ToWide(static_cast<unsigned char>(byte));
		// The test is on the character, not the byte: byte 0x80 is the euro sign, U+20AC, and must
		// pass. The 0 returned for the rest tells RenderGlyphs to skip the byte.
		if (character < 0x20 || (character >= 0x7F && character < 0xA0))
			return 0;
		return character;
	}

	bool RenderGlyphs(FT_Face face, int base, std::vector<SRenderedGlyph>& glyphs)
	{
		for (int byte = 0x20; byte < 0x100; ++byte)
		{
			const char32_t character = CharacterOfByte(byte);
			const FT_UInt index = character != 0 ? FT_Get_Char_Index(face, character) : 0;
			// Index 0 is the face's picture for a missing character, so such bytes are left out
			// instead of being drawn as a box.
			if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
				continue;
			const FT_GlyphSlot slot = face->glyph;
			SRenderedGlyph glyph;
			glyph.code = byte;
			glyph.index = index;
			glyph.width = static_cast<int>(slot->bitmap.width);
			glyph.height = static_cast<int>(slot->bitmap.rows);
			glyph.xoffset = slot->bitmap_left;
			// bitmap_top counts upwards from the baseline, while the descriptor counts down from
			// the top of the line: with base 15 and a top of 11 the glyph starts 4 texels down.
			glyph.yoffset = base - slot->bitmap_top;
			// The advance is in 1/64 pixel, and adding 32 rounds to the nearest: 500 gives 532 >>
			// 6 = 8.
			glyph.xadvance = static_cast<int>((slot->advance.x + 32) >> 6);
			for (int row = 0; row < glyph.height; ++row)
			{
				// Rows in the bitmap are pitch bytes apart, which may be more than the width, so
				// only width bytes of each are copied. The copy is needed because the next
				// FT_Load_Glyph reuses the slot. A blank glyph such as the space copies nothing
				// but is kept for its advance.
				const uint8_t* line = slot->bitmap.buffer + static_cast<ptrdiff_t>(row) * slot->bitmap.pitch;
				glyph.coverage.insert(glyph.coverage.end(), line, line + glyph.width);
			}
			glyphs.push_back(std::move(glyph));
		}
		return !glyphs.empty();
	}

	// Places the glyphs in rows from the top left; the page height needed, or 0 when they do not fit.
	int PackGlyphs(std::vector<SRenderedGlyph>& glyphs, int pageWidth)
	{
		int x = GLYPH_SPACING;
		int y = GLYPH_SPACING;
		int rowHeight = 0;
		for (SRenderedGlyph& glyph : glyphs)
		{
			// The gap to the right of the glyph must fit too: at x = 250 a glyph 6 wide needs 257
			// and starts a new row on a page of 256. The new row lies below the tallest glyph of
			// the old one.
			if (x + glyph.width + GLYPH_SPACING > pageWidth)
			{
				x = GLYPH_SPACING;
				y += rowHeight + GLYPH_SPACING;
				rowHeight = 0;
			}
			glyph.x = x;
			glyph.y = y;
			x += glyph.width + GLYPH_SPACING;
			rowHeight = std::max(rowHeight, glyph.height);
		}
		// The height is rounded up to a power of two: 61 rows needed give 64. A need of 1025 would
		// give 2048, which is over the limit, so the result is 0.
		int height = 1;
		while (height < y + rowHeight + GLYPH_SPACING)
			height *= 2;
		return height <= MAX_PAGE_HEIGHT ? height : 0;
	}

	// A run-length coded 32-bit TGA, rows top first: white texels whose alpha is the coverage.
	std::string PageTga(const std::vector<SRenderedGlyph>& glyphs, int width, int height)
	{
		std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
		for (const SRenderedGlyph& glyph : glyphs)
			for (int row = 0; row < glyph.height; ++row)
				std::copy_n(glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width, glyph.width,
					alpha.begin() + static_cast<ptrdiff_t>(glyph.y + row) * width + glyph.x);
		// The TGA header: type 10 is run-length coded true colour, width and height are stored low
		// byte first, and 0x28 means eight alpha bits with the first row at the top.
		std::string tga(18, '\0');
		tga[2] = 10;
		tga[12] = static_cast<char>(width & 0xFF);
		tga[13] = static_cast<char>(width >> 8);
		tga[14] = static_cast<char>(height & 0xFF);
		tga[15] = static_cast<char>(height >> 8);
		tga[16] = 32;
		tga[17] = 0x28;
		const auto texel = [&tga](uint8_t a) { tga += {'\xFF', '\xFF', '\xFF', static_cast<char>(a)}; };
		for (int row = 0; row < height; ++row)
		{
			const uint8_t* line = alpha.data() + static_cast<ptrdiff_t>(row) * width;
			for (int x = 0; x < width;)
			{
				// A packet holds at most 128 texels, since its count is stored less one in seven
				// bits, and the top bit marks a run. Five equal texels become 0x84 and a single
				// texel. Packets end with the row.
				int run = 1;
				while (x + run < width && run < 128 && line[x + run] == line[x])
					++run;
				if (run > 1)
				{
					tga += static_cast<char>(0x80 | (run - 1));
					texel(line[x]);
					x += run;
					continue;
				}
				// Collects differing texels until the next two are equal, so those can form a run:
				// for 1, 2, 3, 3 it takes two and leaves the pair. The check against width comes
				// first, so nothing past the row is read.
				int raw = 1;
				while (x + raw < width && raw < 128 && (x + raw + 1 >= width || line[x + raw + 1] != line[x + raw]))
					++raw;
				tga += static_cast<char>(raw - 1);
				for (int k = 0; k < raw; ++k)
					texel(line[x + k]);
				x += raw;
			}
		}
		return tga;
	}

	std::string Descriptor(const SBitmapFontSpec& spec, FT_Face face, const std::vector<SRenderedGlyph>& glyphs, int lineHeight, int base,
		int pageHeight)
	{
		std::ostringstream out;
		out << "info face=\"" << spec.faceName << "\" size=" << spec.pixelSize
			<< " bold=0 italic=0 charset=\"ANSI\" unicode=0 stretchH=100 smooth=1 padding=0,0,0,0 spacing=" << GLYPH_SPACING << ","
			<< GLYPH_SPACING << "\n";
		out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << spec.pageWidth << " scaleH=" << pageHeight
			<< " pages=1\n";
		for (const SRenderedGlyph& glyph : glyphs)
			out << "char id=" << glyph.code << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.width << " height=" << glyph.height
				<< " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset << " xadvance=" << glyph.xadvance << " page=0\n";
		// Without a kerning table the pair loop below would find nothing in up to 224 * 224
		// lookups.
		if (!FT_HAS_KERNING(face))
			return out.str();
		for (const SRenderedGlyph& first : glyphs)
			for (const SRenderedGlyph& second : glyphs)
			{
				FT_Vector kerning{};
				// Kerning is also in 1/64 pixel, and pairs that come to less than a whole pixel
				// are left out. The lookup goes by face index, the output by byte code.
				if (FT_Get_Kerning(face, first.index, second.index, FT_KERNING_DEFAULT, &kerning) != 0 || kerning.x / 64 == 0)
					continue;
				out << "kerning first=" << first.code << " second=" << second.code << " amount=" << kerning.x / 64 << "\n";
			}
		return out.str();
	}

	bool WriteFile(const std::string& path, const std::string& bytes, std::string& error)
	{
		// Binary mode keeps bytes of the image that equal a line feed from being translated. A
		// file that did not open leaves the stream failed, so the one test after the write catches
		// that too.
		std::ofstream file(path, std::ios::binary);
		file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		if (file)
			return true;
		error = "cannot write " + path;
		return false;
	}
}

const SBitmapFontSpec* GetSampleBitmapFonts(int& count)
{
	// The table is static, so the caller must not free it.
	count = static_cast<int>(std::size(SAMPLE_FONTS));
	return SAMPLE_FONTS;
}

bool WriteBitmapFont(const SBitmapFontSpec& spec, const std::string& folder, std::string& error)
{
	SFreeType freeType;
	// Each call needs the result of the one before, and || stops at the first failure. The
	// destructor of freeType then releases whatever was opened. A width of 0 means the same as the
	// height.
	if (FT_Init_FreeType(&freeType.library) != 0 || FT_New_Face(freeType.library, spec.faceFile.c_str(), 0, &freeType.face) != 0 ||
		FT_Set_Pixel_Sizes(freeType.face, 0, static_cast<FT_UInt>(spec.pixelSize)) != 0)
	{
		error = "cannot open the face " + spec.faceFile;
		return false;
	}
	// These metrics belong to the chosen size, so they can be read only after FT_Set_Pixel_Sizes.
	const FT_Size_Metrics& metrics = freeType.face->size->metrics;
	const int lineHeight = static_cast<int>((metrics.height + 32) >> 6);
	const int base = static_cast<int>((metrics.ascender + 32) >> 6);
	std::vector<SRenderedGlyph> glyphs;
	if (!RenderGlyphs(freeType.face, base, glyphs))
	{
		error = "the face has none of the characters";
		return false;
	}
	const int pageHeight = PackGlyphs(glyphs, spec.pageWidth);
	if (pageHeight == 0)
	{
		error = "the glyphs do not fit a page";
		return false;
	}
	// The folder must exist, since opening a file does not create it.
	const std::string stem = folder + "/" + spec.name;
	// The descriptor is written only once the page has been, so a failed image leaves no new
	// descriptor pointing at it.
	return WriteFile(stem + ".tga", PageTga(glyphs, spec.pageWidth, pageHeight), error) &&
		WriteFile(stem + ".fnt", Descriptor(spec, freeType.face, glyphs, lineHeight, base, pageHeight), error);
}
