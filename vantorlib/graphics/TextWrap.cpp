#include "graphics/TextWrap.h"

#include <algorithm>

#include "graphics/Font.h"

namespace
{
	int WrapWidth(CFont& font, const std::string& text, size_t count)
	{
		return font.GetTextWidth(text.c_str(), static_cast<int>(count));
	}

	// The smallest number of leading characters whose width reaches the limit (the whole text when none does);
	// 0 for a one-character text.
	size_t WrapFitCount(CFont& font, const std::string& text, int limit)
	{
		if (text.size() <= 1)
			return 0;
		size_t low = 0;
		size_t high = text.size();
		while (low < high)
		{
			const size_t middle = (low + high) / 2;
			if (WrapWidth(font, text, middle) >= limit)
				high = middle;
			else
				low = middle + 1;
		}
		while (low > 0 && WrapWidth(font, text, low - 1) >= limit)
			--low;
		return low;
	}

	void SplitAtNewlines(const std::string& text, std::vector<SWrappedLine>& lines)
	{
		size_t start = 0;
		for (size_t newline = text.find('\n'); newline != std::string::npos; newline = text.find('\n', start))
		{
			lines.push_back({text.substr(start, newline + 1 - start), false});
			start = newline + 1;
		}
		if (start < text.size())
			lines.push_back({text.substr(start), false});
	}
}

std::vector<SWrappedLine> SplitTextLines(const std::string& text)
{
	std::vector<SWrappedLine> lines;
	SplitAtNewlines(text, lines);
	return lines;
}

std::vector<SWrappedLine> WrapTextLines(const std::string& text, int areaWidth, CFont& font, bool singleLine)
{
	std::vector<SWrappedLine> lines;
	if (singleLine)
		return SplitTextLines(text);
	const int margin = font.GetCharWidth();
	std::string rest = text;
	while (!rest.empty())
	{
		const size_t newline = rest.find('\n');
		const size_t paragraph = newline == std::string::npos ? rest.size() : newline;
		if (WrapWidth(font, rest, paragraph) + margin <= areaWidth)
		{
			const size_t taken = std::min(paragraph + 1, rest.size());
			lines.push_back({rest.substr(0, taken), false});
			rest.erase(0, taken);
			continue;
		}
		// A line breaks inside its paragraph: neither a blank nor the count that fits reaches past the text's break.
		const size_t blank = rest.find(' ');
		const size_t space = blank < paragraph ? blank : std::string::npos;
		const size_t fit = std::min(WrapFitCount(font, rest, areaWidth - margin), paragraph);
		if (space != std::string::npos && WrapWidth(font, rest, space) + margin <= areaWidth)
		{
			// The last blank before which the line fits as a whole line is measured: the count that reaches the
			// width can end just before a blank.
			size_t lastSpace = rest.rfind(' ', fit);
			while (lastSpace != std::string::npos && lastSpace > space && WrapWidth(font, rest, lastSpace) + margin > areaWidth)
				lastSpace = rest.rfind(' ', lastSpace - 1);
			if (lastSpace == std::string::npos)
				lastSpace = space;
			lines.push_back({rest.substr(0, lastSpace) + "\n", false});
			rest.erase(0, lastSpace + 1);
			continue;
		}
		// At least one character a line, so that an area narrower than one letter still ends.
		const size_t count = std::max<size_t>(fit, 1);
		// A break that falls on the text's own break takes it, leaving no empty line.
		const bool atBreak = count == paragraph && newline != std::string::npos;
		lines.push_back({rest.substr(0, count) + "\n", !atBreak});
		rest.erase(0, count + (atBreak ? 1 : 0));
	}
	return lines;
}

std::vector<SWrappedLine> WrapBoxTextLines(const std::string& text, int boxWidth, int borderX, CFont& font)
{
	return WrapTextLines(text, boxWidth - 3 * borderX, font, false);
}

std::string JoinWrappedLines(const std::vector<SWrappedLine>& lines)
{
	std::string joined;
	for (const SWrappedLine& line : lines)
		joined += line.text;
	return joined;
}
