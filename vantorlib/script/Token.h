// One token of the data language: what it is (punctuation, a value kind or a keyword) and its text.
#pragma once

#include "core/DigitWord.h"

#include <cstdint>
#include <string>
#include <string_view>

class CFixedPoint;

// Token numbers below the keywords. 11 is also the keyword "id"; 399 is the keyword "long_float",
// which also marks a 64-bit value with 15 fraction bits.
enum ETokenType : int
{
	TOKEN_NONE = 0,
	TOKEN_EQUALS = 1,
	TOKEN_QUOTE = 2,
	TOKEN_OPEN_BRACE = 3,
	TOKEN_CLOSE_BRACE = 4,
	TOKEN_OPEN_PAREN = 5,
	TOKEN_CLOSE_PAREN = 6,
	TOKEN_COMMA = 8,
	TOKEN_COMMENT = 9,
	TOKEN_ID = 11,
	TOKEN_INT = 12,
	TOKEN_DECIMAL = 13,
	TOKEN_BOOL = 14,
	TOKEN_STRING = 15,
	TOKEN_NEWLINE = 16,
	TOKEN_TAB = 17,
	TOKEN_SPACE = 18,
	TOKEN_END = 19,
	TOKEN_UNSIGNED = 20,
	TOKEN_FIRST_KEYWORD = 21,
	TOKEN_LONG_FLOAT = 399,
	TOKEN_FIRST_DYNAMIC = 2010
};

class CToken
{
public:
	// The longest text a token holds: the most a binary string can carry.
	static constexpr size_t MAX_TEXT = 65535;

	CToken() = default;
	CToken(int number, std::string_view text) { Set(number, text); }

	void Set(int number, std::string_view text);
	void SetInt(int value);
	void SetFloat(float value);
	void SetFixedPoint(const CFixedPoint& value);
	void SetString(std::string_view text) { Set(TOKEN_STRING, text); }
	void SetCString(const char* text) { Set(TOKEN_STRING, text ? text : ""); }

	int ToInt() const;
	int64_t ToLong() const;
	// The integer the text starts with, in C notation (decimal, 0x hexadecimal, leading 0 octal);
	// false when it starts with none.
	bool ParseInt(int& out) const;
	bool ToFloat(float& out) const;
	CFixedPoint ToFixedPoint() const;
	bool ParseFixedPoint(int& raw) const;
	// The same readings of any text.
	static bool ParseInt(std::string_view text, int& out);
	static bool ToFloat(std::string_view text, float& out);
	static bool ParseFixedPoint(std::string_view text, int& raw);

	bool IsType(int number) const { return type == number; }

	int type = TOKEN_NONE;
	std::string text;

private:
	// ParseFixedPoint of a fixed-point value as it is written ("12.345", "-0.500": one to eight digits
	// without a leading zero, a point and three digits), read without a loop; false for any other text.
	static bool ReadWrittenFixedPoint(std::string_view text, int& raw);
	// ParseFixedPoint of every other text.
	static bool ParseOtherFixedPoint(std::string_view text, int& raw);
	// ParseFixedPoint of a plain decimal ("12", "-0.5", "3.25"), without the C library; false for any
	// other text.
	static bool ParsePlainFixedPoint(std::string_view text, int& raw);
};

// Most values are read in the form they are written in: that reading is inlined where values are read.
inline bool CToken::ParseFixedPoint(std::string_view text, int& raw)
{
	return ReadWrittenFixedPoint(text, raw) || ParseOtherFixedPoint(text, raw);
}

inline bool CToken::ReadWrittenFixedPoint(std::string_view text, int& raw)
{
	constexpr size_t POINT_AND_DECIMALS = 4;
	const bool negative = !text.empty() && text[0] == '-';
	const char* const digits = text.data() + negative;
	const size_t size = text.size() - negative;
	if (size <= POINT_AND_DECIMALS || size > POINT_AND_DECIMALS + 8)
		return false;
	const size_t wholeDigits = size - POINT_AND_DECIMALS;
	// The whole part's digit values at the top of a word, the bytes below counting as leading zeros;
	// the point and the decimals, the point as zero. Every load stays inside the text.
	const uint64_t whole =
		((wholeDigits <= 4 ? CDigitWord::Load32(digits) : CDigitWord::Load64(digits)) ^ CDigitWord::ZEROS) << (64 - 8 * wholeDigits);
	const uint32_t decimals = CDigitWord::Load32(digits + wholeDigits) ^ static_cast<uint32_t>(CDigitWord::ZEROS - '0' + '.');
	if ((CDigitWord::NotDigitValues(whole) | CDigitWord::NotDigitValues(decimals) | (decimals & 0xFF)) != 0 ||
		(digits[0] == '0' && wholeDigits > 1))
		return false;
	const uint32_t fraction = ((decimals >> 8) & 0xFF) * 100 + ((decimals >> 16) & 0xFF) * 10 + (decimals >> 24);
	// A negative number is negative as a whole, fraction included, "-0.5" too.
	const uint32_t magnitude = CDigitWord::EightDigits(whole) * 1000u + fraction;
	raw = static_cast<int>(negative ? 0u - magnitude : magnitude);
	return true;
}

// Compares two signed 64-bit values held as an unsigned low word and a signed high word.
bool Int64PairLess(uint32_t lowA, int32_t highA, uint32_t lowB, int32_t highB);
