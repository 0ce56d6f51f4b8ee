/*
 * Measures text and decides where its lines break. The methods walk the bytes in the same way:
 * ReadCode recognises an inline code and gives its length and width, and Advance gives the width
 * of a plain glyph. Most keep the width of the current line in w, and those that respect words
 * also keep in s the width since the last blank or break, which is what moves down when a word
 * doesn't fit. LayOut produces the lines that are drawn, while the others answer questions about
 * size or return changed text.
 */
#include <algorithm>
#include <cstring>

#include "graphics/BitmapFont.h"

namespace
{
	constexpr char COLOR_CODE = '\xA7';
	constexpr char FLAG_CODE = '@';
	constexpr char ICON_CODE = '\xA3';
	constexpr char SYMBOL_ZERO_CODE = '\xA4';
	// A word this much wider breaks inside itself at the right edge.
	constexpr int BREAKABLE_WORD = 50;

	bool IsIconNameByte(char c)
	{
		return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
	}

	bool IsDigitByte(char c)
	{
		return c >= '0' && c <= '9';
	}

	bool IsLineEnd(char c)
	{
		return c == '\n' || c == '\r';
	}

	// The text's first count bytes with their last four written as " ...".
	std::string CutWithEllipsis(const std::string& text, size_t count)
	{
		// Count must be at least 4, or the subtraction wraps around. A count of 7 on "abcdefgh"
		// gives "abc ...", again 7 bytes.
		return text.substr(0, count - 4) + " ...";
	}
}

// A byte without a glyph has no width. Otherwise the kerning with the next byte is added, so an
// advance of 10 with a pair amount of -1 gives 9; the last byte has no pair.
int CBitmapFont::Advance(std::string_view text, size_t i) const
{
	const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(text[i])].get();
	if (glyph == nullptr)
		return 0;
	int advance = glyph->xadvance;
	if (i + 1 < text.size())
	{
		const int next = static_cast<unsigned char>(text[i + 1]);
		const auto pair = std::find_if(glyph->kerning.begin(), glyph->kerning.end(), [next](const SKerningPair& p) { return p.second == next; });
		if (pair != glyph->kerning.end())
			advance += pair->amount;
	}
	return advance;
}

// A length of 0 means that the byte is not a complete code under these rules, and the caller then
// treats it as an ordinary character.
CBitmapFont::SInlineCode CBitmapFont::ReadCode(std::string_view text, size_t i, ECodeRules rules) const
{
	const size_t left = text.size() - i;
	switch (text[i])
	{
	case COLOR_CODE:
		return left >= 2 ? SInlineCode{2, 0} : SInlineCode{};
	case FLAG_CODE:
		return left >= 4 ? SInlineCode{4, GetFlagWidth()} : SInlineCode{};
	case '{':
		if (left >= 3 && IsDigitByte(text[i + 1]) && IsDigitByte(text[i + 2]))
			return SInlineCode{rules == RULES_WIDTH ? 3u : std::min<size_t>(4, left), 8};
		return SInlineCode{};
	case ICON_CODE:
	{
		// The code byte itself counts, so an icon code without a name still moves the caller
		// forward.
		size_t length = 1;
		while (length < left && IsIconNameByte(text[i + length]))
			++length;
		return SInlineCode{length, GetIconWidth()};
	}
	case SYMBOL_ZERO_CODE:
		return rules == RULES_WIDTH ? SInlineCode{1, 8} : SInlineCode{};
	default:
		return SInlineCode{};
	}
}

// Returns the width of the widest line. A count of -1 measures up to the terminating zero.
int CBitmapFont::GetTextWidth(const char* characters, int count)
{
	if (count == -1)
		count = static_cast<int>(std::strlen(characters));
	if (count <= 0)
		return 0;
	const std::string_view text(characters, static_cast<size_t>(count));
	int widest = 0;
	int running = 0;
	for (size_t i = 0; i < text.size();)
	{
		const SInlineCode code = HasFormatting() ? ReadCode(text, i, RULES_WIDTH) : SInlineCode{};
		if (code.length > 0)
		{
			running += code.width;
			i += code.length;
			continue;
		}
		// The glyph is looked up first, so a newline ends the line only in a font that has no
		// glyph for it.
		if (const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(text[i])].get())
		{
			running += Advance(text, i);
			if (glyph->height == 0)
				widest = std::max(widest, running);
		}
		else if (text[i] == '\n')
		{
			widest = std::max(widest, running);
			running = 0;
		}
		++i;
	}
	return std::max(widest, running);
}

void CBitmapFont::MeasureText(const std::string& text, int maxWidth, int, const STextPair& border, uint16_t& width, uint16_t& height)
{
	const int m = maxWidth != 0 ? maxWidth : DEFAULT_WIDTH;
	const int inner = m - 2 * border.x;
	int w = 0;
	int s = 0;
	int widest = 0;
	int breaks = 0;
	for (size_t i = 0; i < text.size();)
	{
		const SInlineCode code = ReadCode(text, i, RULES_MEASURE);
		if (code.length > 0)
		{
			w += code.width;
			s += code.width;
			i += code.length;
			continue;
		}
		if (const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(text[i])].get())
		{
			const int advance = Advance(text, i);
			w += advance;
			s += advance;
			// A word longer than BREAKABLE_WORD is split at the edge instead of moving down whole;
			// what has been read of it becomes the width of the next line.
			if (glyph->height != 0 && w >= inner && s > BREAKABLE_WORD)
			{
				w = s;
				s = 0;
				++breaks;
				widest = inner;
			}
			else if (glyph->height == 0)
			{
				// The word before this blank passed the edge and moves down: w 210 and s 40 with m
				// 200 leave 40 on the new line.
				if (w > m)
				{
					w = s;
					++breaks;
				}
				s = 0;
				widest = std::max(widest, w);
			}
		}
		else if (IsLineEnd(text[i]))
		{
			widest = std::max(widest, w);
			w = s = 0;
			++breaks;
		}
		++i;
	}
	widest = std::max(widest, w);
	// A line still wider than m counts as one more. With m 200, widest 230, no breaks, borders of
	// 10 and a line height of 20, the result is 2 lines, 220 wide and 60 high.
	const int lines = breaks + 1 + (widest > m ? 1 : 0);
	width = static_cast<uint16_t>(std::min(m, widest) + 2 * border.x);
	height = static_cast<uint16_t>(2 * border.y + m_LineHeight * lines);
}

// Returns the text unchanged if it fits, else cut short at the byte that needs one line too many.
// Lines are counted as breaking at any glyph, not just at blanks.
void CBitmapFont::FitText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border)
{
	const int inner = (maxWidth != 0 ? maxWidth : DEFAULT_WIDTH) - 2 * border.x;
	const int limit = maxHeight - 2 * border.x;
	int height = m_LineHeight;
	int w = 0;
	for (size_t i = 0; i < text.size();)
	{
		const SInlineCode code = ReadCode(text, i, RULES_MEASURE);
		if (code.length > 0)
		{
			w += code.width;
			i += code.length;
			continue;
		}
		if (m_Glyphs[static_cast<unsigned char>(text[i])] != nullptr)
		{
			const int advance = Advance(text, i);
			w += advance;
			if (w >= inner)
			{
				height += m_LineHeight;
				// With a line height of 20 and a limit of 50, two lines fit and the third, at 60,
				// cuts the text.
				if (height > limit)
				{
					out = i < 4 ? std::string("...") : CutWithEllipsis(text, i);
					return;
				}
				// The glyph that passed the edge opens the next line.
				w = advance;
			}
		}
		else if (IsLineEnd(text[i]))
		{
			w = 0;
			height += m_LineHeight;
			if (height > limit)
			{
				out = i > 4 ? CutWithEllipsis(text, i) : text.substr(0, i);
				return;
			}
		}
		++i;
	}
	out = text;
}

void CBitmapFont::WrapText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border)
{
	WrapText(text, out, maxWidth, maxHeight, border, false, false);
}

// When the height runs out, insertBreaks returns the finished lines, cutAtBlank the text up to the
// last blank or line end, and neither flag a cut with an ellipsis. The flags are tested in that
// order, so insertBreaks wins over cutAtBlank.
void CBitmapFont::WrapText(const std::string& text, std::string& out, int maxWidth, int maxHeight, const STextPair& border, bool cutAtBlank,
	bool insertBreaks)
{
	const int inner = (maxWidth != 0 ? maxWidth : DEFAULT_WIDTH) - 2 * border.x;
	const int limit = maxHeight - 2 * border.x;
	std::string result;
	int w = 0;
	int s = 0;
	size_t blank = 0;
	size_t cut = 0;
	int height = m_LineHeight;
	// Copies the source from cut, the start of the line not yet written, up to end; the caller
	// then has to move cut on.
	const auto appendLine = [&](size_t end) {
		result.append(text, cut, end - cut);
		result += '\n';
	};
	for (size_t i = 0; i < text.size();)
	{
		if (text[i] == ' ')
		{
			s = 0;
			blank = i;
		}
		const SInlineCode code = ReadCode(text, i, RULES_MEASURE);
		if (code.length > 0)
		{
			w += code.width;
			s += code.width;
			i += code.length;
			continue;
		}
		if (m_Glyphs[static_cast<unsigned char>(text[i])] != nullptr)
		{
			const int advance = Advance(text, i);
			w += advance;
			s += advance;
			if (w >= inner)
			{
				w = s;
				// Breaks at the last blank and drops it. If "hello world" passes the edge at the
				// "r", blank is 5, so "hello" is written and cut becomes 6. A line without a blank
				// is broken before the current glyph instead.
				if (insertBreaks && cut < blank)
				{
					appendLine(blank);
					cut = blank + 1;
				}
				else if (insertBreaks)
				{
					appendLine(i);
					blank = cut = i;
					w = 0;
				}
				height += m_LineHeight;
				s = 0;
			}
		}
		else if (IsLineEnd(text[i]))
		{
			w = s = 0;
			blank = i;
			if (insertBreaks)
			{
				appendLine(i);
				cut = i + 1;
			}
			height += m_LineHeight;
		}
		if (height > limit)
		{
			if (insertBreaks)
				out = result;
			else if (cutAtBlank)
				out = text.substr(0, blank);
			else
				out = i >= 4 ? CutWithEllipsis(text, i) : text.substr(0, i);
			return;
		}
		++i;
	}
	if (insertBreaks)
		out = result + text.substr(std::min(cut, text.size()));
	else
		out = text;
}

// Collects bytes in word and moves them to layout.text once it is known which line they belong to.
// Inline codes are copied along, because DrawLayout reads them again from there. When MAX_LINES is
// reached, the rest of the text is dropped.
CBitmapFont::SDrawLayout CBitmapFont::LayOut(const std::string& text, int maxWidth, int borderX) const
{
	const std::string_view input(text.data(), std::min(text.size(), MAX_DRAWN_TEXT));
	const int m = maxWidth != 0 ? maxWidth : DEFAULT_WIDTH;
	SDrawLayout layout;
	// There is a line from the start, so even an empty text has one for PlaceFirstLine to read.
	layout.lines.emplace_back();
	std::string word;
	int w = 0;
	int s = 0;
	const auto takeByte = [&word](char c) {
		if (word.size() < MAX_WORD)
			word += c;
	};
	// Closes the current line at the width and opens the next; false once the layout holds its most lines.
	const auto newLine = [&layout](int width) {
		layout.lines.back().width = width;
		if (layout.lines.size() >= static_cast<size_t>(MAX_LINES))
			return false;
		layout.text += '\n';
		layout.lines.emplace_back();
		return true;
	};
	const auto placeWord = [&]() {
		// With m 200, borderX 5, w 205 and s 40, the line is closed at 165 and the word opens the
		// next one at 40.
		if (m < w + 2 * borderX)
		{
			if (!newLine(w - s))
				return false;
			w = s;
		}
		layout.text += word;
		word.clear();
		return true;
	};
	for (size_t i = 0; i < input.size(); ++i)
	{
		const char c = input[i];
		if (HasFormatting())
		{
			if ((c == COLOR_CODE || c == '$') && i + 1 < input.size())
			{
				takeByte(c);
				takeByte(input[++i]);
				continue;
			}
			// The 16 is the step DrawLayout takes after drawing this symbol.
			const SInlineCode code = c == SYMBOL_ZERO_CODE ? SInlineCode{1, 16} : c == '{' ? SInlineCode{} : ReadCode(input, i, RULES_MEASURE);
			if (code.length > 0)
			{
				for (size_t k = 0; k < code.length; ++k)
					takeByte(input[i + k]);
				w += code.width;
				i += code.length - 1;
				continue;
			}
		}
		const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(c)].get();
		if (glyph == nullptr)
		{
			if (!IsLineEnd(c))
				continue;
			// The pending word belongs to the line being closed, so it has to be written before
			// the line end.
			layout.text += word;
			word.clear();
			if (!newLine(w))
				return layout;
			w = s = 0;
			continue;
		}
		takeByte(c);
		const int advance = Advance(input, i);
		w += advance;
		s += advance;
		if (glyph->height == 0)
		{
			if (!placeWord())
				return layout;
			// Counts the blanks placed on the line, from which DrawLayout works out how far to
			// stretch them.
			++layout.lines.back().words;
			s = 0;
		}
		else if (!layout.text.empty() && m <= w + 2 * borderX && s > BREAKABLE_WORD)
		{
			if (!newLine(w - s))
				return layout;
			layout.text += word;
			word.clear();
			w = s;
			s = 0;
			layout.widest = m - 2 * borderX;
		}
	}
	if (s > m)
	{
		layout.text += word;
		w = s;
	}
	else if (!placeWord())
		return layout;
	// newLine sets the width of the lines it closes; the last one is still open and gets its width
	// here.
	layout.lines.back().width = w;
	return layout;
}
