/*
 * Builds a font's glyph table, line metrics and colours from its script members and its
 * descriptor. ReadMember gathers the file name and colours; PostRead then loads the page texture
 * and runs ReadDescriptor, which takes the text apart through CDescriptorTokens. When that leaves
 * nothing to draw, UseFallbackFace replaces page, glyphs and metrics together. Inline colour codes
 * are resolved in CodeColor, first against the font's own table, then against the one all bitmap
 * fonts share. The draw cache is emptied when the fallback takes over and when the device is lost.
 */
#include "graphics/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "graphics/BitmapFontCache.h"
#include "graphics/FontEngine.h"
#include "graphics/FontFace.h"
#include "graphics/GlyphAtlas.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

// The descriptor's tokens read as statements: a key, and a value after "=" or the previous statement's value.
class CDescriptorTokens
{
public:
	explicit CDescriptorTokens(CLexer& lexer) : m_Lexer(lexer) {}

	// The next token's text; false at the end of the descriptor.
	bool Token(std::string& text)
	{
		// The end is remembered, so further reads fail without asking the lexer again, and callers
		// can read a whole record before testing HasEnded.
		if (m_Ended || !m_Lexer.Next())
		{
			m_Ended = true;
			return false;
		}
		text = m_Lexer.GetToken().text;
		return true;
	}

	void Skip(int count)
	{
		std::string text;
		for (int i = 0; i < count; ++i)
			Token(text);
	}

	// Reads one statement and answers its value, the leading decimal number of its value token.
	int Statement()
	{
		std::string text;
		// At the end of the descriptor the previous value is answered again, so a result counts
		// only while HasEnded is false.
		if (!Token(m_Key) || !Token(text))
			return m_Value;
		// For "size=32" the second token is the equals sign and the third gives 32. Any other
		// second token is used up and the value stays as it was.
		if (m_Lexer.GetToken().type == TOKEN_EQUALS && Token(text))
			m_Value = CToken(TOKEN_STRING, text).ToInt();
		return m_Value;
	}

	void Statements(int count)
	{
		for (int i = 0; i < count; ++i)
			Statement();
	}

	// True only once a read has failed, not when the last token has been taken, so a complete
	// final record still counts.
	bool HasEnded() const { return m_Ended; }
	// The key of the last statement read.
	const std::string& GetKey() const { return m_Key; }

private:
	CLexer& m_Lexer;
	std::string m_Key;
	int m_Value = 0;
	bool m_Ended = false;
};

namespace
{
	constexpr const char* FONT_FOLDER = "gfx/fonts/";

	// Packs to alpha, red, green, blue from the top byte down. Fractions are cut: opaque with red
	// 1, green 0.5 and blue 0 gives 0xFFFF7F00.
	uint32_t PackFontColor(const CColor& color)
	{
		const auto channel = [](float value) { return static_cast<uint32_t>(static_cast<int>(value * 255.0f)) & 0xFFu; };
		return channel(color.GetAlpha()) << 24 | channel(color.GetRed()) << 16 | channel(color.GetGreen()) << 8 | channel(color.GetBlue());
	}
}

CBitmapFont::CBitmapFont(CGraphics& graphics)
	: m_Graphics(graphics), m_ReferenceWidth(graphics.GetScreenWidth()), m_ReferenceHeight(graphics.GetScreenHeight()),
	  m_Cache(std::make_unique<CBitmapFontCache>())
{
}

// Defined here, where the cache's class is complete, as the unique_ptr to it requires.
CBitmapFont::~CBitmapFont()
{
	if (m_PageTexture >= 0)
		m_Graphics.GetTextureManager().ReleaseTexture(m_PageTexture);
}

CGfxType* CBitmapFont::Make(CGraphics& graphics)
{
	return new CBitmapFont(graphics);
}

CBitmapFont::ColorTable& CBitmapFont::GetColorCodes()
{
	// A local static is built on first use, so the table exists however early a font asks for it.
	static ColorTable codes;
	return codes;
}

void CBitmapFont::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FONTNAME:
		reader.ReadString(m_FileName);
		break;
	case KEYWORD_COLOR:
		ReadColor(reader);
		break;
	case KEYWORD_COLORCODES:
		// Goes into the table shared by all bitmap fonts, while the override below stays with this
		// one.
		ReadColorRows(reader, GetColorCodes());
		break;
	case KEYWORD_COLOR_OVERRIDE:
		ReadColorRows(reader, m_ColorOverrides);
		break;
	default:
		CFont::ReadMember(reader, keyword);
		break;
	}
}

void CBitmapFont::ReadColor(CScriptReader& reader)
{
	unsigned int value = 0;
	const std::string text(reader.GetValueText());
	// Reads hexadecimal digits, with or without a leading 0x. A value without any is reported and
	// the colour stays as it was.
	if (std::sscanf(text.c_str(), "%x", &value) == 1)
		m_Color = value;
	else
		reader.ReportMalformed();
}

void CBitmapFont::ReadColorRows(CScriptReader& reader, ColorTable& table)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.ReportMalformed();
		return;
	}
	if (!reader.EnterBlock())
		return;
	CLexer& lexer = reader.GetLexer();
	// A statement that is not a braced colour is skipped alone, so the rows after it are still
	// read.
	while (!lexer.AtBlockEnd() && reader.ReadStatement())
	{
		const std::string& key = reader.GetKey().text;
		if (reader.GetValueType() != TOKEN_OPEN_BRACE || key.empty())
		{
			reader.SkipUnexpected();
			continue;
		}
		CColor color;
		color.Read(reader);
		SColorCode& row = table[static_cast<unsigned char>(key[0])];
		// 0xA7 marks an unset row, so only the first colour given for a code is stored. The colour
		// has been read by then in either case, which keeps the reader in step.
		if (row.code == '\xA7')
			row = SColorCode{key[0], color};
	}
	// Takes the closing brace; having no token left means the block was never closed.
	if (!lexer.Next())
		reader.NoteUnclosedBlock();
	reader.LeaveBlock();
}

// Needs the file name, so it has to run after the members are read. The page and the descriptor
// are tried independently, and a failure of either is settled by the one test of CanDrawOwnGlyphs.
void CBitmapFont::PostRead()
{
	const std::string base = FONT_FOLDER + m_FileName;
	CTextureManager& textures = m_Graphics.GetTextureManager();
	m_PageTexture = textures.LoadTexture(base + ".tga", true, false);
	FaceChanged();
	m_PageWidth = 0;
	m_PageHeight = 0;
	if (m_PageTexture >= 0)
		textures.GetTextureSize(m_PageTexture, m_PageWidth, m_PageHeight);
	m_Fallback = false;
	try
	{
		CTextLexer lexer(base + ".fnt");
		ReadDescriptor(lexer);
	}
	catch (const CFileException&)
	{
		// Not fatal: without a descriptor a newly made font has no line height and no glyphs,
		// which leads to the fallback below.
		CLog("bitmapfont", __LINE__, LOG_VANTOR_ERROR) << "Bitmap font " << m_Name << " has no descriptor " << base << ".fnt" << std::endl;
	}
	if (CanDrawOwnGlyphs())
		return;
	const int size = std::abs(m_DescriptorSize);
	// A valid line height wins, as when only the page is missing. A refused descriptor has it at
	// 0, so the named size serves, its sign dropped: -24 gives 24. With neither, the height is 16.
	const int fallbackHeight = m_LineHeight > 0 ? m_LineHeight : size >= 1 && size <= MAX_GLYPH_SIZE ? size : FALLBACK_HEIGHT;
	UseFallbackFace(fallbackHeight);
	CLog("bitmapfont", __LINE__, LOG_VANTOR_ERROR) << "Bitmap font " << m_Name << " cannot draw its own glyphs: its texts are drawn in "
												  << FALLBACK_FACE << " of " << fallbackHeight << " pixels" << std::endl;
}

bool CBitmapFont::CanDrawOwnGlyphs() const
{
	return m_LineHeight > 0 && m_Graphics.GetTextureManager().GetTexture(m_PageTexture) != nullptr &&
		std::any_of(m_Glyphs.begin(), m_Glyphs.end(), [](const std::unique_ptr<SGlyph>& glyph) { return glyph != nullptr; });
}

void CBitmapFont::UseFallbackFace(int height)
{
	CTextureManager& textures = m_Graphics.GetTextureManager();
	// The font's own page is given back before its index is overwritten, or it could no longer be
	// released.
	if (m_PageTexture >= 0)
		textures.ReleaseTexture(m_PageTexture);
	m_PageTexture = -1;
	m_PageWidth = 0;
	m_PageHeight = 0;
	const std::unique_ptr<CFontFace> face = GetFontEngine()->OpenFace(FALLBACK_FACE, height);
	CGlyphAtlas atlas;
	// Without a device no page is built and the index stays -1, but the advances and line metrics
	// below still come from the face, so texts can be measured.
	if (CRenderDevice* device = m_Graphics.GetDevice())
		atlas.Build(*device, *face, Windows1252ToWide);
	SSurfaceDesc page;
	if (CTexture* texture = atlas.GetTexture(); texture != nullptr && !Failed(texture->GetLevelDesc(0, page)))
	{
		static int s_FallbackPages = 0;
		m_PageWidth = static_cast<int>(page.width);
		m_PageHeight = static_cast<int>(page.height);
		// The running number keeps the names apart when several fonts with the same file name fall
		// back.
		const std::string name = FONT_FOLDER + m_FileName + " in " + FALLBACK_FACE + " #" + std::to_string(++s_FallbackPages);
		m_PageTexture = textures.RegisterTexture(name, CResourceRef<CBaseTexture>::Share(texture), m_PageWidth, m_PageHeight);
	}
	for (std::unique_ptr<SGlyph>& glyph : m_Glyphs)
		glyph.reset();
	// Bytes below the blank get no glyph.
	for (int code = ' '; code < GLYPH_COUNT; ++code)
	{
		const auto byte = static_cast<unsigned char>(code);
		const CGlyphAtlas::SGlyph& picture = atlas.GetGlyph(byte);
		auto glyph = std::make_unique<SGlyph>();
		glyph->xadvance = face->GetAdvance(Windows1252ToWide(byte));
		if (picture.width > 0 && picture.height > 0)
		{
			// The atlas gives texture coordinates and the glyph table wants pixels: 0.25 on a page
			// 256 wide is 64. Rounding guards against a product just under the whole number.
			glyph->x = static_cast<int32_t>(std::lround(picture.u0 * static_cast<float>(m_PageWidth)));
			glyph->y = static_cast<int32_t>(std::lround(picture.v0 * static_cast<float>(m_PageHeight)));
			glyph->width = picture.width;
			glyph->height = picture.height;
			glyph->xoffset = picture.left;
			glyph->yoffset = picture.top;
		}
		else if (glyph->xadvance <= 0)
			continue;
		m_Glyphs[byte] = std::move(glyph);
	}
	m_LineHeight = face->GetLineHeight();
	m_Base = face->GetAscent();
	m_Fallback = true;
	// Cached texts may have been laid out with the replaced glyphs and page.
	m_Cache->Clear();
}

void CBitmapFont::ReadDescriptor(CLexer& lexer)
{
	// Nothing of an earlier descriptor may survive, even if this one is refused.
	for (std::unique_ptr<SGlyph>& glyph : m_Glyphs)
		glyph.reset();
	CDescriptorTokens tokens(lexer);
	// Fields are found by counting, not by name, so these calls must follow the descriptor's order
	// exactly. One skip too many or too few would shift the line height and everything after it.
	tokens.Skip(1);
	tokens.Statement();
	m_DescriptorSize = tokens.Statement();
	// The size is the one field whose key is checked; under another key it becomes 0, which
	// PostRead treats as not given.
	if (tokens.GetKey() != "size")
		m_DescriptorSize = 0;
	tokens.Statements(7);
	tokens.Skip(6);
	tokens.Statement();
	tokens.Skip(3);
	m_LineHeight = tokens.Statement();
	m_Base = tokens.Statement();
	tokens.Statements(3);
	const std::string& file = lexer.GetFileName();
	if (m_LineHeight < 1 || m_LineHeight > MAX_GLYPH_SIZE || m_Base < 0 || m_Base > MAX_GLYPH_SIZE)
	{
		CLog("bitmapfont", __LINE__, LOG_VANTOR_ERROR) << "Bitmap font " << m_Name << " refused: its descriptor " << file << " gives a line height of "
													  << m_LineHeight << " and a base of " << m_Base << ", outside 1 to " << MAX_GLYPH_SIZE << std::endl;
		// A line height of 0 is what makes CanDrawOwnGlyphs refuse the font.
		m_LineHeight = 0;
		m_Base = 0;
		return;
	}
	int skipped = 0;
	ReadDescriptorRecords(tokens, skipped);
	if (skipped > 0)
		CLog("bitmapfont", __LINE__, LOG_VANTOR_ERROR) << "Bitmap font " << m_Name << ": its descriptor " << file << " has " << skipped
													  << " glyph or kerning records out of range, skipped" << std::endl;
	if (std::none_of(m_Glyphs.begin(), m_Glyphs.end(), [](const std::unique_ptr<SGlyph>& glyph) { return glyph != nullptr; }))
		CLog("bitmapfont", __LINE__, LOG_VANTOR_ERROR) << "Bitmap font " << m_Name << ": its descriptor " << file << " holds no glyph"
													  << std::endl;
}

// Glyph records come first and kerning records after them, because a pair is stored in the glyph
// of its first byte. The first other word ends the reading.
void CBitmapFont::ReadDescriptorRecords(CDescriptorTokens& tokens, int& skipped)
{
	std::string word;
	if (!tokens.Token(word))
		return;
	while (word == "char")
	{
		skipped += ReadGlyphRecord(tokens) ? 0 : 1;
		if (!tokens.Token(word))
			return;
	}
	while (word == "kerning")
	{
		skipped += ReadKerningRecord(tokens) ? 0 : 1;
		if (!tokens.Token(word))
			return;
	}
}

namespace
{
	// Both bounds are included.
	bool FontValueIn(int value, int lowest, int highest)
	{
		return value >= lowest && value <= highest;
	}
}

bool CBitmapFont::ReadGlyphRecord(CDescriptorTokens& tokens)
{
	// The calls follow the record's field order; the statement after the advance is read only to
	// pass over it.
	const int code = tokens.Statement();
	auto glyph = std::make_unique<SGlyph>();
	glyph->x = tokens.Statement();
	glyph->y = tokens.Statement();
	glyph->width = tokens.Statement();
	glyph->height = tokens.Statement();
	glyph->xoffset = tokens.Statement();
	glyph->yoffset = tokens.Statement();
	glyph->xadvance = tokens.Statement();
	tokens.Statement();
	// A record cut off by the end is dropped, yet not counted as out of range. The values read
	// past the end are only repeats.
	if (tokens.HasEnded())
		return true;
	const bool inRange = FontValueIn(code, 0, GLYPH_COUNT - 1) && FontValueIn(glyph->x, 0, MAX_PAGE_PLACE)
		&& FontValueIn(glyph->y, 0, MAX_PAGE_PLACE) && FontValueIn(glyph->width, 0, MAX_GLYPH_SIZE)
		&& FontValueIn(glyph->height, 0, MAX_GLYPH_SIZE) && FontValueIn(glyph->xoffset, -MAX_GLYPH_SIZE, MAX_GLYPH_SIZE)
		&& FontValueIn(glyph->yoffset, -MAX_GLYPH_SIZE, MAX_GLYPH_SIZE) && FontValueIn(glyph->xadvance, 0, MAX_GLYPH_SIZE);
	if (!inRange)
		return false;
	// The blank keeps its advance but gets no height to draw.
	if (code == ' ')
		glyph->height = 0;
	// A later record for the same code replaces the earlier one.
	m_Glyphs[static_cast<size_t>(code)] = std::move(glyph);
	return true;
}

bool CBitmapFont::ReadKerningRecord(CDescriptorTokens& tokens)
{
	const int first = tokens.Statement();
	const int second = tokens.Statement();
	const int amount = tokens.Statement();
	if (tokens.HasEnded())
		return true;
	if (!FontValueIn(first, 0, GLYPH_COUNT - 1) || !FontValueIn(second, 0, GLYPH_COUNT - 1)
		|| !FontValueIn(amount, -MAX_GLYPH_SIZE, MAX_GLYPH_SIZE))
		return false;
	// A pair without a glyph to hang on is ignored and not counted as skipped; the same holds for
	// pairs beyond the 256 a glyph may hold.
	if (m_Glyphs[static_cast<size_t>(first)] == nullptr)
		return true;
	std::vector<SKerningPair>& pairs = m_Glyphs[static_cast<size_t>(first)]->kerning;
	if (pairs.size() < MAX_KERNING_PAIRS)
		pairs.push_back(SKerningPair{second, amount});
	return true;
}

// There is room for one saved colour, so pushes do not nest: after two in a row, PopColor returns
// the first pushed colour, not the one before it.
void CBitmapFont::PushColor(const CColor& color)
{
	m_SavedColor = m_Color;
	m_Color = PackFontColor(color);
}

CColor CBitmapFont::GetColor() const
{
	// Undoes PackFontColor up to its cut fractions: 0.5 was stored as 127 and comes back as about
	// 0.498.
	const auto channel = [this](int shift) { return static_cast<float>((m_Color >> shift) & 0xFFu) / 255.0f; };
	return CColor(channel(16), channel(8), channel(0), channel(24));
}

void CBitmapFont::PopColor()
{
	m_Color = m_SavedColor;
}

uint32_t CBitmapFont::CodeColor(char code, uint32_t current) const
{
	// Returns to the font's colour, which is the pushed one while a push is in effect.
	if (code == '!')
		return m_Color;
	const unsigned char row = static_cast<unsigned char>(code);
	if (m_ColorOverrides[row].code != '\xA7')
		return PackFontColor(m_ColorOverrides[row].color);
	const SColorCode& shared = GetColorCodes()[row];
	// An unknown code leaves the running colour unchanged.
	return shared.code != '\xA7' ? PackFontColor(shared.color) : current;
}

void CBitmapFont::OnDeviceLost()
{
	m_Cache->Clear();
}

int CBitmapFont::GetCachedTextCount() const
{
	return m_Cache->GetCount();
}
