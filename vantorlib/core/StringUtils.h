// Free functions on the engine's single-byte (Windows-1252) strings: number texts, search, split, trim, replace, case and accent folding, and the string hash of the named tables.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Number and character to text
std::string IntToString(int value);
void StringFromInt(std::string& out, int value);
std::string FloatToString3(float value);
// decimals from 0 to 6; other counts are clamped into that range
std::string FloatToStringN(float value, int decimals);
std::string DoubleToStringN(double value, int decimals);
std::string DoubleToString5(double value);
std::string CharToString(char c);
// One byte per 16-bit character (its low eight bits), up to the terminating NUL.
std::string WideCharsToString(const char16_t* text);
// Converts count 16-bit characters to Windows-1252; a character without a Windows-1252 byte ends the text.
std::string WideBufferToString(const char16_t* text, int count);
// The Unicode character of a Windows-1252 byte.
char16_t Windows1252ToWide(unsigned char byte);
// The Unicode character of a Windows-1250 (Central European) byte.
char16_t Windows1250ToWide(unsigned char byte);

// Text to number; text that is not a number gives 0.
int StringToInt(const std::string& text);
float StringToFloat(const std::string& text);

// Joining, comparing, writing
std::string StringConcat(const std::string& first, const std::string& second);
std::string CStringConcat(const char* first, const std::string& second);
bool StringEqualsCString(const std::string& text, const char* other);
std::ostream& OStreamWriteString(std::ostream& stream, const std::string& text);
// h = (h + c) * 61 over the bytes taken as signed values, wrapping at 32 bits.
std::uint32_t StringHash(const std::string& text);

// Searching; positions are indices from 0 and -1 means not found.
int StringFind(const std::string& text, const char* search, int start);
// A negative position searches the whole text, otherwise only its first position bytes.
int StringFindLastChar(const std::string& text, char c, int position);
// The first separator at nesting depth 0 at or after start. A byte in both sets opens at an
// even depth and closes at an odd one; a stray closer at depth 0 ends the search.
int StringFindOutsideNesting(const std::string& text, int start, char separator, const std::string& openers,
	const std::string& closers);

// Cutting and splitting
// Throws std::out_of_range when start lies beyond the text; the result ends at its first NUL byte.
std::string StringSubstring(const std::string& text, int start, int end);
std::vector<std::string> StringSplit(const std::string& text, char separator);
// Splits at every "~" at nesting depth 0.
std::vector<std::string> StringSplitOutsideNesting(const std::string& text, const std::string& openers,
	const std::string& closers);
// Drops leading and trailing newlines, tabs, carriage returns and spaces.
std::string StringTrim(const std::string& text);
// Whether the byte shows a character: neither a control character, DEL nor a byte Windows-1252 leaves undefined.
bool IsPrintableWindows1252(unsigned char byte);

// Changing in place
bool StringReplaceFirst(std::string& text, const std::string& search, const std::string& replacement);
// Replaced text is not searched again; an empty search text changes nothing.
void StringReplaceAll(std::string& text, const char* search, const char* replacement);
void StringSlashesForward(std::string& text);
// Windows-1252 case conversion, accented capitals included.
void StringToLower(std::string& text);
void StringToUpper(std::string& text);
// Accented Latin letters become their plain letters; every other byte stays.
void StringFoldAccents(std::string& text);
// Every byte of 128 and above becomes a plain ASCII byte, for file names.
void StringToAscii(std::string& text);
