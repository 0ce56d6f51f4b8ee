/*
 * Pins down the exact results of the free string functions: hashing, number conversion, narrowing
 * of wide text, searching, splitting, trimming, replacing and folding of single-byte accented
 * letters. Most tests run a table of inputs against expected outputs, with the edge cases as rows
 * of their own. The functions share no state, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/StringUtils.h"

using Pieces = std::vector<std::string>;

TEST(StringUtils, HashTakesBytesAsSigned)
{
	EXPECT_EQ(StringHash(""), 0u);
	// Each step adds the byte and multiplies by 61: 97 * 61 = 5917, (5917 + 98) * 61 = 366915,
	// (366915 + 99) * 61 = 22387854.
	EXPECT_EQ(StringHash("abc"), 22387854u);
	// 0xE9 enters as -23: (0 - 23) * 61 wrapped to 32 bits
	EXPECT_EQ(StringHash("\xE9"), static_cast<std::uint32_t>(-23 * 61));
	EXPECT_NE(StringHash("ab"), StringHash("ba"));
}

TEST(StringUtils, NumberTexts)
{
	// The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
	EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
	EXPECT_EQ(IntToString(0), "0");
	std::string built;
	StringFromInt(built, 305);
	EXPECT_EQ(built, "305");
	EXPECT_EQ(FloatToString3(1.5f), "1.500");
	EXPECT_EQ(FloatToStringN(2.25f, 0), "2");
	// -0.125 is exact in binary and lies halfway between two results. The tie goes to the even
	// digit, giving -0.12 and not -0.13.
	EXPECT_EQ(FloatToStringN(-0.125f, 2), "-0.12");
	EXPECT_EQ(FloatToStringN(1.0f, 6), "1.000000");
	EXPECT_EQ(DoubleToString5(0.1), "0.10000");
	EXPECT_EQ(CharToString('\xA7'), "\xA7");

	// Parsing skips leading spaces, takes a sign and stops at the first character that is not a
	// digit. Text without a number gives 0, and a value too large is held at the int maximum.
	struct { const char* text; int value; } ints[] = {
		{"42", 42}, {"  -17abc", -17}, {"+5", 5}, {"abc", 0}, {"", 0}, {"3.9", 3}, {"99999999999", 2147483647},
	};
	for (auto c : ints)
	{
		EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
	}
	EXPECT_FLOAT_EQ(StringToFloat("0.45"), 0.45f);
	EXPECT_EQ(StringToFloat("x"), 0.0f);
}

TEST(StringUtils, WideTextBecomesBytes)
{
	const char16_t plain[] = {u'P', 0x0141, u'!', 0};
	// Only the low byte of each character is kept, so 0x0141 becomes 0x41, 'A'.
	EXPECT_EQ(WideCharsToString(plain), "PA!");

	const char16_t accented[] = {u'C', 0x00E9, 0x20AC, u'x', 0};
	// This conversion maps to Windows-1252 instead of cutting bytes off: 0x20AC becomes 0x80. The
	// second argument limits how many characters are read.
	EXPECT_EQ(WideBufferToString(accented, 4), "C\xE9\x80x");
	EXPECT_EQ(WideBufferToString(accented, 2), "C\xE9");
	// a character without a Windows-1252 byte ends the text
	const char16_t cyrillic[] = {u'a', 0x0416, u'b', 0};
	EXPECT_EQ(WideBufferToString(cyrillic, 3), "a");
}

TEST(StringUtils, JoinCompareWrite)
{
	EXPECT_EQ(StringConcat("ab", "cd"), "abcd");
	EXPECT_EQ(CStringConcat("ab", "cd"), "abcd");
	// The explicit length of 5 keeps the zero byte inside the string. The comparison, like the
	// stream write below, stops at that zero.
	EXPECT_TRUE(StringEqualsCString(std::string("ab\0cd", 5), "ab"));
	EXPECT_FALSE(StringEqualsCString("ab", "abc"));
	std::ostringstream out;
	OStreamWriteString(out, std::string("ab\0cd", 5));
	EXPECT_EQ(out.str(), "ab");
}

TEST(StringUtils, Find)
{
	// An empty search text is found at the start position itself, even at the very end of the text
	// (3 in "abc"), but a start beyond the end gives -1.
	struct { const char* text; const char* search; int start; int found; } cases[] = {
		{"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "x", 0, -1},
		{"abc", "", 3, 3}, {"abc", "c", 3, -1}, {"abc", "", 4, -1}, {"", "", 0, 0},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(StringFind(c.text, c.search, c.start), c.found) << c.text << " / " << c.search << " @" << c.start;
	}
}

TEST(StringUtils, FindLastChar)
{
	// The slashes are at 1 and 3. The position itself is not searched, so 3 finds 1 and 4 finds 3;
	// -1 or a position past the end searches the whole text.
	struct { int position; int found; } cases[] = {{-1, 3}, {3, 1}, {4, 3}, {100, 3}, {1, -1}, {0, -1}};
	for (auto c : cases)
	{
		EXPECT_EQ(StringFindLastChar("a/b/c", '/', c.position), c.found) << c.position;
	}
}

TEST(StringUtils, FindOutsideNesting)
{
	// Depth is counted, so in "((a,b),c),d" the commas at 3 and 6 are passed over and 9 is found.
	// The literal with \x80 is split because a following 'b' would be read as part of the hex
	// escape.
	struct { const char* text; int start; const char* openers; const char* closers; int found; } cases[] = {
		{"a,b", 0, "(", ")", 1},
		{"(a,b),c", 0, "(", ")", 5},
		{"((a,b),c),d", 0, "(", ")", 9},
		{"a,b", 2, "(", ")", -1},
		// one byte serves as both ends of a bracketed stretch
		{"x$a,b$,c", 0, "$", "$", 6},
		{"$a$\x80" "b,c\x80,d", 0, "$\x80", "$\x80", 8},
		// a stray closer ends the search
		{"a),b", 0, "(", ")", -1},
		{"", 0, "(", ")", -1},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(StringFindOutsideNesting(c.text, c.start, ',', c.openers, c.closers), c.found) << c.text;
	}
}

TEST(StringUtils, Substring)
{
	// The end is exclusive and is cut to the length of the text. An end before the start, as in 4
	// and 1 or 0 and -1, means up to the end of the text.
	struct { const char* text; int start; int end; const char* result; } cases[] = {
		{"abcdef", 1, 3, "bc"}, {"abcdef", 2, 100, "cdef"}, {"abcdef", 4, 1, "ef"}, {"abcdef", 6, 6, ""},
		{"abcdef", 0, -1, "abcdef"},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(StringSubstring(c.text, c.start, c.end), c.result) << c.text << " " << c.start << ".." << c.end;
	}
	EXPECT_EQ(StringSubstring(std::string("ab\0cd", 5), 0, 5), "ab");
	// A start equal to the length gives an empty string, as the 6, 6 row shows; only a start
	// beyond it throws.
	EXPECT_THROW(StringSubstring("abc", 4, 5), std::out_of_range);
}

TEST(StringUtils, Split)
{
	// A text with n separators gives n + 1 pieces, so empty pieces are kept and an empty text
	// yields one empty piece.
	struct { const char* text; Pieces pieces; } cases[] = {
		{"", {""}}, {"a", {"a"}}, {"a;b", {"a", "b"}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a", ""}}, {";", {"", ""}},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(StringSplit(c.text, ';'), c.pieces) << c.text;
	}
}

TEST(StringUtils, SplitOutsideNesting)
{
	struct { const char* text; Pieces pieces; } cases[] = {
		{"", {""}},
		{"a~b", {"a", "b"}},
		{"a[x~y]~b~", {"a[x~y]", "b", ""}},
		{"$A~B$~c", {"$A~B$", "c"}},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(StringSplitOutsideNesting(c.text, "[$", "]$"), c.pieces) << c.text;
	}
}

TEST(StringUtils, Trim)
{
	// Spaces, tabs, carriage returns and newlines are trimmed, but a form feed stays.
	struct { const char* text; const char* trimmed; } cases[] = {
		{"  a b \r\n", "a b"}, {" \t\r\n ", ""}, {"", ""}, {"\fa\f", "\fa\f"}, {"x", "x"},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(StringTrim(c.text), c.trimmed) << c.text;
	}
}

TEST(StringUtils, Replace)
{
	std::string text = "one two two";
	EXPECT_TRUE(StringReplaceFirst(text, "two", "2"));
	EXPECT_EQ(text, "one 2 two");
	EXPECT_FALSE(StringReplaceFirst(text, "three", "3"));
	EXPECT_EQ(text, "one 2 two");

	// Text that was put in is not searched again, otherwise replacing "a" by "aa" would never end.
	// An empty search text leaves the string as it is.
	struct { const char* text; const char* search; const char* replacement; const char* result; } cases[] = {
		{"aaa", "a", "aa", "aaaaaa"}, {"a.b.c", ".", "", "abc"}, {"xyz", "q", "r", "xyz"},
		{"$NAME$ and $NAME$", "$NAME$", "Anna", "Anna and Anna"}, {"abc", "", "x", "abc"},
	};
	for (auto c : cases)
	{
		std::string s = c.text;
		StringReplaceAll(s, c.search, c.replacement);
		EXPECT_EQ(s, c.result) << c.text;
	}

	std::string path = "gfx\\interface\\a.dds";
	StringSlashesForward(path);
	EXPECT_EQ(path, "gfx/interface/a.dds");
}

TEST(StringUtils, CaseAndAccentFolding)
{
	std::string text = "Fran\xC7ois \x8A\xDF\xD7\xFF Z";
	StringToLower(text);
	EXPECT_EQ(text, "fran\xE7ois \x9A\xDF\xD7\xFF z");
	StringToUpper(text);
	// Upper case is not the exact inverse of lower case: 0xFF was left alone by the lowering but
	// now becomes 0x9F. 0xDF and 0xD7 stay unchanged in both directions.
	EXPECT_EQ(text, "FRAN\xC7OIS \x8A\xDF\xD7\x9F Z");

	std::string accents = "\xC0\xC5\xC7\xC9\xCD\xD0\xD1\xD3\xD7\xD8\xDA\xDD\xDE\xDF\xE4\xE7\xEB\xEF\xF0\xF1\xF6\xF7\xF8\xFC\xFD\xFE\xFF\x80";
	std::string ascii = accents;
	StringFoldAccents(accents);
	EXPECT_EQ(accents, std::string("AACEIDNO\xD7OUY\xDEs") + "aceidno\xF7ouy\xFEy\x80");
	StringToAscii(ascii);
	// Where folding leaves bytes such as 0xDE, 0xF7 and 0x80 alone, this conversion replaces them
	// with '?', and 0xD7 with 'x', so the result is plain ASCII.
	EXPECT_EQ(ascii, "AACEIDNOxOUY?saceidno?ouy?y?");
}
