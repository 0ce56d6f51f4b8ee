/*
 * Converts, searches, cuts and rewrites strings in which each byte is one character. Case and
 * accent changes all run through MapBytes with a 256-entry table, so they never change a text's
 * length. The tables build on each other: the ASCII table extends the accent table, and the
 * upper-case table is the lower-case one inverted. Searches report int indices with -1 for no
 * match, and the splitting functions are built on such searches. Several functions go through
 * c_str() and therefore see a text only up to its first NUL byte.
 */
#include "core/StringUtils.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace
{
	// Unicode values of the Windows-1252 bytes 0x80-0x9F; the five unused bytes map to themselves.
	constexpr char16_t HIGH_CONTROL_BLOCK[32] = {
		0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
		0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
		0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
		0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
	};

	// Unicode values of the Windows-1250 bytes 0x80-0xFF; the unused bytes map to themselves.
	constexpr char16_t WINDOWS_1250_HIGH_HALF[128] = {
		0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
		0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
		0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
		0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
		0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
		0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
		0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
		0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
		0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
		0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
		0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
		0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
		0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
		0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
		0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
		0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
	};

	// Returns false when the character has no Windows-1252 byte.
	bool WideCharToByte(char16_t wide, unsigned char& byte)
	{
		// In these two ranges the Unicode value and the Windows-1252 byte are the same number;
		// only 0x80 to 0x9F need the table search, where 0x20AC at index 0 gives byte 0x80.
		if (wide < 0x80 || (wide >= 0xA0 && wide <= 0xFF))
		{
			byte = static_cast<unsigned char>(wide);
			return true;
		}
		for (int i = 0; i < 32; ++i)
		{
			if (HIGH_CONTROL_BLOCK[i] == wide)
			{
				byte = static_cast<unsigned char>(0x80 + i);
				return true;
			}
		}
		return false;
	}

	using ByteTable = std::array<unsigned char, 256>;

	constexpr ByteTable MakeIdentityTable()
	{
		ByteTable table{};
		for (int i = 0; i < 256; ++i)
		{
			table[i] = static_cast<unsigned char>(i);
		}
		return table;
	}

	// Both ends of the range are included, so first equal to last sets a single byte.
	constexpr void SetRange(ByteTable& table, int first, int last, char to)
	{
		for (int i = first; i <= last; ++i)
		{
			table[i] = static_cast<unsigned char>(to);
		}
	}

	constexpr ByteTable MakeAccentTable()
	{
		ByteTable table = MakeIdentityTable();
		SetRange(table, 0xC0, 0xC6, 'A');
		SetRange(table, 0xC7, 0xC7, 'C');
		SetRange(table, 0xC8, 0xCB, 'E');
		SetRange(table, 0xCC, 0xCF, 'I');
		SetRange(table, 0xD0, 0xD0, 'D');
		SetRange(table, 0xD1, 0xD1, 'N');
		SetRange(table, 0xD2, 0xD6, 'O');
		SetRange(table, 0xD8, 0xD8, 'O');
		SetRange(table, 0xD9, 0xDC, 'U');
		SetRange(table, 0xDD, 0xDD, 'Y');
		// One byte can only become one byte, so the sharp s turns into a single s, not two.
		SetRange(table, 0xDF, 0xDF, 's');
		SetRange(table, 0xE0, 0xE6, 'a');
		SetRange(table, 0xE7, 0xE7, 'c');
		SetRange(table, 0xE8, 0xEB, 'e');
		SetRange(table, 0xEC, 0xEF, 'i');
		SetRange(table, 0xF0, 0xF0, 'd');
		SetRange(table, 0xF1, 0xF1, 'n');
		SetRange(table, 0xF2, 0xF6, 'o');
		SetRange(table, 0xF8, 0xF8, 'o');
		SetRange(table, 0xF9, 0xFC, 'u');
		SetRange(table, 0xFD, 0xFD, 'y');
		SetRange(table, 0xFF, 0xFF, 'y');
		return table;
	}

	// The accent table leaves 0x80 to 0xBF, 0xD7, 0xDE, 0xF7 and 0xFE as they are. Filling exactly
	// these gives every byte from 0x80 up an ASCII replacement.
	constexpr ByteTable MakeAsciiTable()
	{
		ByteTable table = MakeAccentTable();
		SetRange(table, 0x80, 0xBF, '?');
		SetRange(table, 0xD7, 0xD7, 'x');
		SetRange(table, 0xDE, 0xDE, '?');
		SetRange(table, 0xF7, 0xF7, '?');
		SetRange(table, 0xFE, 0xFE, '?');
		return table;
	}

	// Windows-1252 capitals and their small letters.
	constexpr ByteTable MakeLowerTable()
	{
		ByteTable table = MakeIdentityTable();
		for (int i = 'A'; i <= 'Z'; ++i)
		{
			table[i] = static_cast<unsigned char>(i + 0x20);
		}
		for (int i = 0xC0; i <= 0xDE; ++i)
		{
			// 0xD7 is the multiplication sign; adding 0x20 would turn it into 0xF7, the division
			// sign.
			if (i != 0xD7)
			{
				table[i] = static_cast<unsigned char>(i + 0x20);
			}
		}
		// These four capitals lie outside the block above, and their small letters are not 0x20
		// further on.
		table[0x8A] = 0x9A;
		table[0x8C] = 0x9C;
		table[0x8E] = 0x9E;
		table[0x9F] = 0xFF;
		return table;
	}

	// Turns each changed pair of the lower-case table round: 0x9F to 0xFF there gives 0xFF to 0x9F
	// here. This works because no two capitals share a small letter. The sharp s, 0xDF, is no
	// capital's small letter and so stays itself.
	constexpr ByteTable MakeUpperTable()
	{
		const ByteTable lower = MakeLowerTable();
		ByteTable table = MakeIdentityTable();
		for (int i = 0; i < 256; ++i)
		{
			if (lower[i] != i)
			{
				table[lower[i]] = static_cast<unsigned char>(i);
			}
		}
		return table;
	}

	// Computed at compile time, so the tables are ready even for code that runs during static
	// initialisation.
	constexpr ByteTable ACCENT_TABLE = MakeAccentTable();
	constexpr ByteTable ASCII_TABLE = MakeAsciiTable();
	constexpr ByteTable LOWER_TABLE = MakeLowerTable();
	constexpr ByteTable UPPER_TABLE = MakeUpperTable();

	void MapBytes(std::string& text, const ByteTable& table)
	{
		for (char& c : text)
		{
			// char may be signed, so without the cast to unsigned char a byte from 0x80 up would
			// give a negative index.
			c = static_cast<char>(table[static_cast<unsigned char>(c)]);
		}
	}

	std::string Format(const char* format, double value)
	{
		// Large enough for the formats used here: the longest double with six decimals takes a
		// sign, 309 digits, the point and 6 digits, 317 characters in all.
		char buffer[512];
		std::snprintf(buffer, sizeof(buffer), format, value);
		return buffer;
	}

	std::string UpToFirstNul(const std::string& text)
	{
		return std::string(text.c_str());
	}

	bool Contains(const std::string& set, char c)
	{
		return set.find(c) != std::string::npos;
	}
}

std::string IntToString(int value)
{
	return std::to_string(value);
}

void StringFromInt(std::string& out, int value)
{
	out = std::to_string(value);
}

std::string FloatToString3(float value)
{
	return Format("%.3f", value);
}

std::string FloatToStringN(float value, int decimals)
{
	return DoubleToStringN(value, decimals);
}

std::string DoubleToStringN(double value, int decimals)
{
	static const char* const FORMATS[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f"};
	// The clamps also keep the index inside the seven formats.
	if (decimals < 0)
	{
		decimals = 0;
	}
	if (decimals > 6)
	{
		decimals = 6;
	}
	return Format(FORMATS[decimals], value);
}

std::string DoubleToString5(double value)
{
	return Format("%.5f", value);
}

std::string CharToString(char c)
{
	return std::string(1, c);
}

char16_t Windows1252ToWide(unsigned char byte)
{
	return byte >= 0x80 && byte < 0xA0 ? HIGH_CONTROL_BLOCK[byte - 0x80] : static_cast<char16_t>(byte);
}

char16_t Windows1250ToWide(unsigned char byte)
{
	return byte >= 0x80 ? WINDOWS_1250_HIGH_HALF[byte - 0x80] : static_cast<char16_t>(byte);
}

std::string WideCharsToString(const char16_t* text)
{
	std::string result;
	for (; *text != 0; ++text)
	{
		// Keeps the low byte without any conversion: 0x20AC becomes 0xAC here, whereas
		// WideBufferToString gives 0x80.
		result += static_cast<char>(*text & 0xFF);
	}
	return result;
}

std::string WideBufferToString(const char16_t* text, int count)
{
	std::string result;
	for (int i = 0; i < count && text[i] != 0; ++i)
	{
		unsigned char byte = 0;
		if (!WideCharToByte(text[i], byte))
		{
			break;
		}
		result += static_cast<char>(byte);
	}
	return result;
}

int StringToInt(const std::string& text)
{
	// Reads a leading number and ignores what follows, so "12ab" gives 12. long can be wider than
	// int, hence the limits below: "3000000000" gives INT_MAX instead of a wrapped value.
	const long value = std::strtol(text.c_str(), nullptr, 10);
	if (value > INT_MAX)
	{
		return INT_MAX;
	}
	if (value < INT_MIN)
	{
		return INT_MIN;
	}
	return static_cast<int>(value);
}

float StringToFloat(const std::string& text)
{
	return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string StringConcat(const std::string& first, const std::string& second)
{
	return first + second;
}

std::string CStringConcat(const char* first, const std::string& second)
{
	return first + second;
}

bool StringEqualsCString(const std::string& text, const char* other)
{
	// The comparison ends at the first NUL, so anything text holds after one is ignored.
	return std::strcmp(text.c_str(), other) == 0;
}

std::ostream& OStreamWriteString(std::ostream& stream, const std::string& text)
{
	return stream << text.c_str();
}

std::uint32_t StringHash(const std::string& text)
{
	std::uint32_t hash = 0;
	for (char c : text)
	{
		// Fixes the sign of the byte whatever char is on the platform, so hashes agree everywhere:
		// 0xE9 adds -23. For "ab" the hash is 97 * 61 = 5917, then (5917 + 98) * 61 = 366915.
		const int value = static_cast<signed char>(c);
		hash = (hash + static_cast<std::uint32_t>(value)) * 61u;
	}
	return hash;
}

int StringFind(const std::string& text, const char* search, int start)
{
	if (start < 0)
	{
		start = 0;
	}
	// A start equal to the size is still valid; an empty search text is found there.
	if (static_cast<std::size_t>(start) > text.size())
	{
		return -1;
	}
	const std::size_t found = text.find(search, static_cast<std::size_t>(start));
	return found == std::string::npos ? -1 : static_cast<int>(found);
}

int StringFindLastChar(const std::string& text, char c, int position)
{
	// end is exclusive: in "a/b/c" a search for '/' with position 3 looks at indices 2 to 0 and
	// gives 1, while position -1 gives 3.
	std::size_t end = text.size();
	if (position >= 0 && static_cast<std::size_t>(position) < end)
	{
		end = static_cast<std::size_t>(position);
	}
	for (std::size_t i = end; i > 0; --i)
	{
		if (text[i - 1] == c)
		{
			return static_cast<int>(i - 1);
		}
	}
	return -1;
}

int StringFindOutsideNesting(const std::string& text, int start, char separator, const std::string& openers,
	const std::string& closers)
{
	int depth = 0;
	for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < text.size(); ++i)
	{
		const char b = text[i];
		// Tested before the bracket sets, so at depth 0 a separator ends the search even if it is
		// in one of them. In "a(b~c)~d" with round brackets, the '~' at 3 is passed at depth 1 and
		// 6 is returned.
		if (depth == 0 && b == separator)
		{
			return static_cast<int>(i);
		}
		// The parity decides which set is asked first, which lets a quote mark present in both
		// sets open and close in turn.
		if (depth % 2 == 0)
		{
			if (Contains(openers, b))
			{
				++depth;
			}
			else if (Contains(closers, b))
			{
				--depth;
			}
		}
		else if (depth > 0)
		{
			if (Contains(closers, b))
			{
				--depth;
			}
			else if (Contains(openers, b))
			{
				++depth;
			}
		}
		else
		{
			// A stray closer left the depth negative and odd: nothing can be found any more.
			return -1;
		}
	}
	return -1;
}

std::string StringSubstring(const std::string& text, int start, int end)
{
	if (start < 0 || static_cast<std::size_t>(start) > text.size())
	{
		throw std::out_of_range("invalid string position");
	}
	const std::size_t from = static_cast<std::size_t>(start);
	std::size_t to = text.size();
	// end is exclusive, and one before start or past the text means the rest: "abcdef" from 2 to 4
	// gives "cd", from 2 to -1 "cdef".
	if (end >= start && static_cast<std::size_t>(end) < to)
	{
		to = static_cast<std::size_t>(end);
	}
	return UpToFirstNul(text.substr(from, to - from));
}

std::vector<std::string> StringSplit(const std::string& text, char separator)
{
	std::vector<std::string> pieces;
	std::size_t begin = 0;
	for (;;)
	{
		const std::size_t found = text.find(separator, begin);
		if (found == std::string::npos)
		{
			// There is always one piece more than separators: "a,,b" gives "a", "" and "b", and an
			// empty text one empty piece. After a trailing separator begin equals the size, which
			// substr accepts.
			pieces.push_back(text.substr(begin));
			return pieces;
		}
		pieces.push_back(text.substr(begin, found - begin));
		begin = found + 1;
	}
}

std::vector<std::string> StringSplitOutsideNesting(const std::string& text, const std::string& openers,
	const std::string& closers)
{
	std::vector<std::string> pieces;
	int begin = 0;
	for (;;)
	{
		// Each search may start again at depth 0 because the separator before it was found at
		// depth 0. A stray closer makes the search fail, so everything from begin on becomes the
		// last piece: "a)~b" stays whole.
		const int found = StringFindOutsideNesting(text, begin, '~', openers, closers);
		if (found < 0)
		{
			pieces.push_back(text.substr(static_cast<std::size_t>(begin)));
			return pieces;
		}
		pieces.push_back(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(found - begin)));
		begin = found + 1;
	}
}

std::string StringTrim(const std::string& text)
{
	static const char* const BLANKS = "\n\t\r ";
	const std::size_t first = text.find_first_not_of(BLANKS);
	if (first == std::string::npos)
	{
		return std::string();
	}
	// Cannot fail here, since a non-blank character was already found.
	const std::size_t last = text.find_last_not_of(BLANKS);
	return text.substr(first, last - first + 1);
}

bool IsPrintableWindows1252(unsigned char byte)
{
	switch (byte)
	{
	case 0x7F:
	case 0x81:
	case 0x8D:
	case 0x8F:
	case 0x90:
	case 0x9D:
		return false;
	default:
		return byte >= 0x20;
	}
}

bool StringReplaceFirst(std::string& text, const std::string& search, const std::string& replacement)
{
	// An empty search text is found at index 0, so the replacement is put in front and true is
	// returned.
	const std::size_t found = text.find(search);
	if (found == std::string::npos)
	{
		return false;
	}
	text.replace(found, search.size(), replacement);
	return true;
}

void StringReplaceAll(std::string& text, const char* search, const char* replacement)
{
	const std::size_t searchLength = std::strlen(search);
	// An empty search text would match at every position and the loop would never end.
	if (searchLength == 0)
	{
		return;
	}
	const std::size_t replacementLength = std::strlen(replacement);
	std::size_t position = 0;
	while ((position = text.find(search, position, searchLength)) != std::string::npos)
	{
		text.replace(position, searchLength, replacement, replacementLength);
		// Continues behind the inserted text; otherwise replacing "a" with "aa" would find its own
		// result forever.
		position += replacementLength;
	}
}

void StringSlashesForward(std::string& text)
{
	for (char& c : text)
	{
		if (c == '\\')
		{
			c = '/';
		}
	}
}

void StringToLower(std::string& text)
{
	MapBytes(text, LOWER_TABLE);
}

void StringToUpper(std::string& text)
{
	MapBytes(text, UPPER_TABLE);
}

void StringFoldAccents(std::string& text)
{
	MapBytes(text, ACCENT_TABLE);
}

void StringToAscii(std::string& text)
{
	MapBytes(text, ASCII_TABLE);
}
