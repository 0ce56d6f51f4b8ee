// Lays a single-byte text out in a rectangle as the system font draws it: lines broken at newlines and, with
// word breaking, before the word that would pass the right edge; lines aligned left, right or centred.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/RenderTypes.h"

// The format flags of the text drawing and measuring calls.
enum ETextFormat : uint32_t
{
	TEXTFORMAT_LEFT = 0x0,
	TEXTFORMAT_CENTER = 0x1,
	TEXTFORMAT_RIGHT = 0x2,
	TEXTFORMAT_VCENTER = 0x4,
	TEXTFORMAT_BOTTOM = 0x8,
	TEXTFORMAT_WORDBREAK = 0x10,
	TEXTFORMAT_NOCLIP = 0x100,
	TEXTFORMAT_CALCRECT = 0x400,
};

// The widths of the 256 bytes and the line height of one font.
struct SFontMetrics
{
	std::array<int, 256> advance{};
	int lineHeight = 0;
	// The room of a flag code ("@" and a country's tag); 0 when the font shows such codes as plain text.
	int flagWidth = 0;
};

// One laid-out line: the bytes from start, and its width without the blanks that end it.
struct STextLine
{
	size_t start = 0;
	size_t length = 0;
	int width = 0;
};

class CTextLayout
{
public:
	// The byte that starts a colour code; the byte after it names the colour.
	static constexpr char COLOR_CODE = '\xA7';
	// The money sign, which a font with a picture for it shows as that picture in the room of its advance.
	static constexpr char MONEY_SIGN = '\xA4';

	explicit CTextLayout(const SFontMetrics& metrics) : m_Metrics(metrics) {}

	const SFontMetrics& GetMetrics() const { return m_Metrics; }

	// The length of the flag code that starts at that byte (4), or 0 where none does or the font shows none.
	size_t FlagCodeLength(std::string_view text, size_t at) const;

	// The lines of the text in a rectangle of that width (which only word breaking heeds).
	std::vector<STextLine> BreakLines(std::string_view text, int width, uint32_t flags) const;
	// The sum of the advances of the bytes; colour codes take no room, flag codes the flag's.
	int MeasureRun(std::string_view text) const;
	// The rectangle the text takes from the corner of rect: as wide as its widest line (or rect's width when
	// it has no line) and as tall as its lines.
	SRect Measure(std::string_view text, const SRect& rect, uint32_t flags) const;
	// The pen position of each line's first byte in rect, by the alignment flags.
	template <class TLineVisitor>
	void ForEachLine(std::string_view text, const SRect& rect, uint32_t flags, TLineVisitor&& visit) const
	{
		const std::vector<STextLine> lines = BreakLines(text, rect.right - rect.left, flags);
		int y = FirstLineTop(rect, static_cast<int>(lines.size()), flags);
		for (const STextLine& line : lines)
		{
			visit(line, LineLeft(rect, line.width, flags), y);
			y += m_Metrics.lineHeight;
		}
	}

private:
	int FirstLineTop(const SRect& rect, int lineCount, uint32_t flags) const;
	static int LineLeft(const SRect& rect, int lineWidth, uint32_t flags);
	// The line of the bytes from start up to end, its width without trailing blanks.
	STextLine MakeLine(std::string_view text, size_t start, size_t end) const;
	// Appends the lines of one paragraph (text without newline) broken at the width.
	void BreakParagraph(std::string_view text, size_t start, size_t end, int width, std::vector<STextLine>& lines) const;

	SFontMetrics m_Metrics;
};
