// The font kind "bitmapfont" of the ".gfx" files: glyphs cut from one texture page, placed by a text descriptor of the
// same base name, measured, wrapped and drawn with inline colour codes, flags, symbols and icons.
//
// The page is "gfx/fonts/" + file name + ".tga" and the descriptor "gfx/fonts/" + file name + ".fnt". The engine's font
// leaves the inline pictures empty; the game's font draws them through the hooks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Font.h"

class CBitmapFontCache;

// A vertex of world label geometry: position and texture coordinates (XYZ | TEX1).
struct SWorldLabelVertex
{
	float x, y, z;
	float u, v;
};
class CDescriptorTokens;
class CLexer;

class CBitmapFont : public CFont
{
public:
	static constexpr int GLYPH_COUNT = 256;
	static constexpr int MAX_KERNING_PAIRS = 256;
	static constexpr int CACHE_SIZE = 40;
	// Bytes of a text that Draw lays out; longer texts are cut.
	static constexpr size_t MAX_DRAWN_TEXT = 2047;
	// Bytes of a word and of an icon name in Draw; longer ones are cut.
	static constexpr size_t MAX_WORD = 255;
	static constexpr size_t MAX_ICON_NAME = 127;
	static constexpr int MAX_LINES = 55;
	// A maximum width of 0 stands for this one.
	static constexpr int DEFAULT_WIDTH = 320;
	// Bytes of a text that DrawInWorld draws.
	static constexpr size_t MAX_WORLD_TEXT = 99;
	// World units of a font pixel at scale 1 in world label geometry.
	static constexpr float WORLD_PIXEL = 0.05f;
	// The ranges of a descriptor's numbers: a glyph's place on its page, its size, offsets and advance, a kerning
	// amount, the line height (at least 1) and base. A glyph or kerning pair out of range is skipped; a line height
	// or base out of range refuses the whole descriptor.
	static constexpr int MAX_PAGE_PLACE = 16384;
	static constexpr int MAX_GLYPH_SIZE = 1024;
	// The packaged face that draws the texts of a font that cannot draw its own, at the line height its descriptor
	// gives, else at the size it names, else at this height.
	static constexpr const char* FALLBACK_FACE = "DejaVu Sans";
	static constexpr int FALLBACK_HEIGHT = 16;

	struct SKerningPair
	{
		int32_t second = 0;
		int32_t amount = 0;
	};

	struct SGlyph
	{
		int32_t x = 0;
		int32_t y = 0;
		int32_t width = 0;
		int32_t height = 0;
		int32_t xoffset = 0;
		int32_t yoffset = 0;
		int32_t xadvance = 0;
		std::vector<SKerningPair> kerning;
	};

	// A colour code: the code byte and its colour; unset rows have the code 0xA7.
	struct SColorCode
	{
		char code = '\xA7';
		CColor color;
	};
	using ColorTable = std::array<SColorCode, 256>;

	explicit CBitmapFont(CGraphics& graphics);
	~CBitmapFont() override;
	CBitmapFont(const CBitmapFont&) = delete;
	CBitmapFont& operator=(const CBitmapFont&) = delete;
	// The type factory's maker of "bitmapfont".
	static CGfxType* Make(CGraphics& graphics);

	// "name", "fontName", "color", "effect", "colorcodes" and "color_override".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Takes the page from the texture manager and reads the descriptor. A font that cannot draw its own glyphs (no
	// page, a refused descriptor or one without glyphs) takes the glyphs of the fallback face at its height instead,
	// logged once.
	void PostRead() override;
	// Reads the glyphs and kerning pairs of a descriptor by the positions of its fields. Records out of range are
	// skipped, and a descriptor without line height or glyphs refused, each named in the log.
	void ReadDescriptor(CLexer& lexer);

	// Renders the text box once into a texture (none for an empty text without background): a fixed box of the
	// width by the height (or the text's height and borders) when both are given, else the text with its borders;
	// the texture is the box rounded up to powers of two. Copies and frames are the system font's only.
	CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair& textureSize, STextPair& boxSize, const std::string& text,
		CBaseTexture* background, int width, int height, const STextPair& border, int alignment, bool fixedSize, int frameCount,
		bool framed) override;
	// Format 0 left, 1 right, 2 centred, 3 justified; orientation as the GUI's anchors. Writes the reference
	// screen size into size.
	void Draw(const std::string& text, int format, int orientation, int x, int y, int maxWidth, int maxHeight, int borderX, int borderY,
		STextPair& size) override;
	// The first 99 bytes of the text as glyph quads in the 3D scene, facing along the up and right directions, in
	// lines of the maximum width (320 for 0) aligned as Draw aligns them around the position, the first line's top
	// at the position; size is the height of a line in world units.
	void DrawInWorld(const std::string& text, int format, int maxWidth, const SVector3& position, const SVector3& up, const SVector3& right,
		float size, float alpha) override;
	// The quads of a label centred on the origin, six vertices a drawn glyph, appended to the vertices: lines of
	// the maximum width, each centred on the right axis, the first one line height above the next; a font pixel is
	// 0.05 x scale world units. Answers the number of vertices written.
	int BuildWorldTextGeometry(std::vector<SWorldLabelVertex>& vertices, const std::string& text, const SVector3& origin,
		const SVector3& up, const SVector3& right, float scale, int maxWidth) const;
	int GetTextHeight(const std::string&) override { return 0; }
	// The widest line's width; count -1 means the whole text.
	int GetTextWidth(const char* characters, int count) override;
	int GetLineHeight() const override { return m_LineHeight; }
	// The text ending in " ..." where it needs more lines than the box holds.
	void FitText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border) override;
	void MeasureText(const std::string& text, int maxWidth, int maxHeight, const STextPair& border, uint16_t& width,
		uint16_t& height) override;
	// The text cut where it needs more lines than the box holds.
	void WrapText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border) override;
	// With insertBreaks the text with line breaks where its lines end; else the text, or with cutAtBlank its
	// beginning up to the last blank, or with " ..." when it needs more lines than the box holds.
	void WrapText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border, bool cutAtBlank,
		bool insertBreaks);
	void PushColor(const CColor& color) override;
	CColor GetColor() const override;
	void PopColor() override;

	// The inline pictures of the game's font; the engine's draws none of them.
	virtual void DrawFlag(const std::string&, int, int) {}
	virtual void DrawSymbol(int, int, int, int) {}
	virtual void DrawSymbolAt(int kind, int x, int y, int number, int) { DrawSymbol(kind, x, y, number); }
	virtual void DrawIcon(const std::string&, int, int) {}
	virtual int GetIconWidth() const { return 0; }
	virtual int GetFlagWidth() const { return 24; }

	// The cache's vertex buffers go with the device; the cache fills again as texts are drawn after the reset.
	void OnDeviceLost() override;

	const SGlyph* GetGlyph(unsigned char code) const { return m_Glyphs[code].get(); }
	int GetBase() const { return m_Base; }
	int GetPageTexture() const { return m_PageTexture; }
	int GetPageWidth() const { return m_PageWidth; }
	int GetPageHeight() const { return m_PageHeight; }
	uint32_t GetPackedColor() const { return m_Color; }
	const std::string& GetFileName() const { return m_FileName; }
	const ColorTable& GetColorOverrides() const { return m_ColorOverrides; }
	// The colour codes every bitmap font reads from "colorcodes"; the first row of a code wins.
	static ColorTable& GetColorCodes();
	// How many texts the draw cache holds now.
	int GetCachedTextCount() const;
	// Whether the glyphs are the fallback face's.
	bool IsFallback() const { return m_Fallback; }

	// One line of Draw's layout: its width and how many words ended on it at a blank.
	struct SDrawLine
	{
		int width = 0;
		int words = 0;
	};
	// Draw's layout of a text: the lines joined by "\n", at most 55 of them.
	struct SDrawLayout
	{
		std::string text;
		std::vector<SDrawLine> lines;
		int widest = 0;
	};
	// The text, cut to 2,047 bytes, broken into lines of the maximum width (320 for 0) as Draw breaks it.
	SDrawLayout LayOut(const std::string& text, int maxWidth, int borderX) const;

private:
	// A code of the inline formatting: how many bytes it takes and how wide it is; 0 bytes for none.
	struct SInlineCode
	{
		size_t length = 0;
		int width = 0;
	};
	enum ECodeRules
	{
		// GetTextWidth's reading of the codes.
		RULES_WIDTH,
		// MeasureText's, FitText's and WrapText's.
		RULES_MEASURE,
	};

	void ReadColorRows(CScriptReader& reader, ColorTable& table);
	void ReadColor(CScriptReader& reader);
	// Each answers false for a record out of range, which it skips.
	bool ReadGlyphRecord(CDescriptorTokens& tokens);
	bool ReadKerningRecord(CDescriptorTokens& tokens);
	void ReadDescriptorRecords(CDescriptorTokens& tokens, int& skipped);
	// Whether the page and the descriptor give glyphs to draw.
	bool CanDrawOwnGlyphs() const;
	// The glyphs, line height, base and page of the fallback face at the height, in place of the font's own.
	void UseFallbackFace(int height);
	// The advance of the byte at i with the kerning for the byte after it; 0 without a glyph.
	int Advance(std::string_view text, size_t i) const;
	SInlineCode ReadCode(std::string_view text, size_t i, ECodeRules rules) const;
	// The colour a colour code selects, or the current one.
	uint32_t CodeColor(char code, uint32_t current) const;
	// The first pen position of the layout's lines and the top of the first line.
	void PlaceFirstLine(const SDrawLayout& layout, int format, int orientation, int x, int y, int maxWidth, int borderX, int borderY,
		int& top, int& base, int& pen) const;
	// Draws the layout's quads and pictures with the text states, at once and without the cache.
	void DrawLayoutNow(const SDrawLayout& layout, int format, int maxWidth, int top, int base, int pen);
	// The pen of a line of the layout: at the base, or ending at it (right), or centred in the width from it.
	int LineStart(const SDrawLayout& layout, size_t line, int format, int maxWidth, int base) const;
	// Draws the layout's quads and pictures; false when they are not to be cached.
	bool DrawLayout(const SDrawLayout& layout, int format, int maxWidth, int top, int base, int pen);
	void SetTextStates();
	void RestoreTextStates();

	CGraphics& m_Graphics;
	int m_ReferenceWidth = 0;
	int m_ReferenceHeight = 0;
	uint32_t m_Color = 0;
	uint32_t m_SavedColor = 0;
	std::string m_FileName;
	std::array<std::unique_ptr<SGlyph>, GLYPH_COUNT> m_Glyphs;
	int m_LineHeight = 0;
	int m_Base = 0;
	// The size the descriptor's first line names.
	int m_DescriptorSize = 0;
	bool m_Fallback = false;
	int m_PageTexture = -1;
	int m_PageWidth = 0;
	int m_PageHeight = 0;
	ColorTable m_ColorOverrides;
	std::unique_ptr<CBitmapFontCache> m_Cache;
};
