/*
 * Breaks a text into lines and works out their widths and places from one font's metrics.
 * BreakLines splits at newlines and passes each paragraph to BreakParagraph when word breaking is
 * on; MakeLine then measures each line. Measure and ForEachLine both start from BreakLines, so a
 * measured text and a visited one have the same lines. Lines hold offsets into the caller's text,
 * not copies of it.
 */
#include "graphics/TextLayout.h"

#include <algorithm>

#include "graphics/InlineFlagSource.h"

namespace
{
	bool IsLayoutBlank(char c)
	{
		return c == ' ' || c == '\t';
	}
}

size_t CTextLayout::FlagCodeLength(std::string_view text, size_t at) const
{
	return m_Metrics.flagWidth > 0 && CInlineFlagSource::IsFlagCode(text.data(), text.size(), at) ? 4 : 0;
}

int CTextLayout::MeasureRun(std::string_view text) const
{
	int width = 0;
	// A colour code as the very last byte has no byte after it and is measured by its own advance.
	for (size_t i = 0; i < text.size(); ++i)
	{
		// A colour code and its byte take no room.
		if (text[i] == COLOR_CODE && i + 1 < text.size())
		{
			++i;
			continue;
		}
		if (const size_t flag = FlagCodeLength(text, i); flag > 0)
		{
			width += m_Metrics.flagWidth;
			i += flag - 1;
			continue;
		}
		// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
		width += m_Metrics.advance[static_cast<unsigned char>(text[i])];
	}
	return width;
}

STextLine CTextLayout::MakeLine(std::string_view text, size_t start, size_t end) const
{
	size_t visibleEnd = end;
	while (visibleEnd > start && IsLayoutBlank(text[visibleEnd - 1]))
		--visibleEnd;
	return STextLine{start, end - start, MeasureRun(text.substr(start, visibleEnd - start))};
}

void CTextLayout::BreakParagraph(std::string_view text, size_t start, size_t end, int width, std::vector<STextLine>& lines) const
{
	size_t lineStart = start;
	size_t position = start;
	while (position < end)
	{
		// A word with the blanks that follow it.
		size_t wordEnd = position;
		while (wordEnd < end && !IsLayoutBlank(text[wordEnd]))
			++wordEnd;
		size_t blanksEnd = wordEnd;
		while (blanksEnd < end && IsLayoutBlank(text[blanksEnd]))
			++blanksEnd;
		// Trailing blanks are not counted. With advances of 10 and width 40, "ab cd" measures 50
		// and breaks before "cd". A first word wider than the rectangle stays whole on its line.
		if (position > lineStart && MeasureRun(text.substr(lineStart, wordEnd - lineStart)) > width)
		{
			lines.push_back(MakeLine(text, lineStart, position));
			lineStart = position;
		}
		position = blanksEnd;
	}
	// Runs for an empty paragraph too, so a blank line keeps its height.
	lines.push_back(MakeLine(text, lineStart, end));
}

std::vector<STextLine> CTextLayout::BreakLines(std::string_view text, int width, uint32_t flags) const
{
	std::vector<STextLine> lines;
	if (text.empty())
		return lines;
	size_t start = 0;
	while (true)
	{
		const size_t newline = text.find('\n', start);
		size_t end = newline == std::string_view::npos ? text.size() : newline;
		// Taken before end steps back over a carriage return. A text ending in a newline gets one
		// more, empty line.
		const size_t next = end + 1;
		if (end > start && text[end - 1] == '\r')
			--end;
		if ((flags & TEXTFORMAT_WORDBREAK) != 0)
			BreakParagraph(text, start, end, width, lines);
		else
			lines.push_back(MakeLine(text, start, end));
		if (newline == std::string_view::npos)
			break;
		start = next;
	}
	return lines;
}

SRect CTextLayout::Measure(std::string_view text, const SRect& rect, uint32_t flags) const
{
	const std::vector<STextLine> lines = BreakLines(text, rect.right - rect.left, flags);
	SRect measured = rect;
	if (lines.empty())
	{
		measured.bottom = rect.top;
		return measured;
	}
	int widest = 0;
	for (const STextLine& line : lines)
		widest = std::max(widest, line.width);
	measured.right = rect.left + widest;
	measured.bottom = rect.top + static_cast<int>(lines.size()) * m_Metrics.lineHeight;
	return measured;
}

int CTextLayout::FirstLineTop(const SRect& rect, int lineCount, uint32_t flags) const
{
	// Negative when the lines are taller than the rectangle; centred text then sticks out on both
	// sides.
	const int spare = rect.bottom - rect.top - lineCount * m_Metrics.lineHeight;
	if ((flags & TEXTFORMAT_VCENTER) != 0)
		return rect.top + spare / 2;
	if ((flags & TEXTFORMAT_BOTTOM) != 0)
		return rect.top + spare;
	return rect.top;
}

int CTextLayout::LineLeft(const SRect& rect, int lineWidth, uint32_t flags)
{
	const int spare = rect.right - rect.left - lineWidth;
	if ((flags & TEXTFORMAT_CENTER) != 0)
		return rect.left + spare / 2;
	if ((flags & TEXTFORMAT_RIGHT) != 0)
		return rect.left + spare;
	return rect.left;
}
