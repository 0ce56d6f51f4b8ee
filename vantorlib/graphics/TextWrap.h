// Breaks a text into the display lines of a text area of a given width, as the text editor shows them.
#pragma once

#include <string>
#include <vector>

class CFont;

// One display line, with its newline; soft when the newline was added inside a word and is not part of the text.
struct SWrappedLine
{
	std::string text;
	bool soft = false;
};

// The lines of the text in an area of that width measured by the font, kept clear of the right edge by the
// width of "O": at newlines, at the last blank that fits, or inside a word that is too long. A single-line
// area breaks at newlines only.
std::vector<SWrappedLine> WrapTextLines(const std::string& text, int areaWidth, CFont& font, bool singleLine);
// The lines of the text as a text box of that width draws them: wrapped inside its border on both sides and one
// more border's width, and clear of the right edge by the width of "O".
std::vector<SWrappedLine> WrapBoxTextLines(const std::string& text, int boxWidth, int borderX, CFont& font);
// The lines of the text broken at newlines only.
std::vector<SWrappedLine> SplitTextLines(const std::string& text);
// The lines joined.
std::string JoinWrappedLines(const std::vector<SWrappedLine>& lines);
