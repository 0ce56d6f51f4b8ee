// One token of the data language: what it is (punctuation, a value kind or a keyword) and its text.
#pragma once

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
	// ParseFixedPoint of a plain decimal ("12", "-0.5", "3.25"), without the C library; false for any
	// other text.
	static bool ParsePlainFixedPoint(std::string_view text, int& raw);
};

// Compares two signed 64-bit values held as an unsigned low word and a signed high word.
bool Int64PairLess(uint32_t lowA, int32_t highA, uint32_t lowB, int32_t highB);
