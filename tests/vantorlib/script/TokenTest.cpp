/*
 * Pins how CToken stores values as text and reads text back as numbers. The setter test reuses one
 * token, so each call has to replace the type and the text left by the call before it. The
 * fixed-point tests compare tables of texts with values in thousandths, and one builds its own
 * expectation with unsigned arithmetic. The integer tests take their expectation from a table or
 * from strtoll. The last two tests cover the conversions on the token itself and the order of
 * 64-bit numbers held as two halves.
 */
#include "script/Token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

TEST(Token, SettersCutTextsToWhatATokenHolds)
{
	// One token serves all the setters: the text shrinks from MAX_TEXT characters to the three of
	// "-42", so leftovers of the long text would show. A float is stored with six decimals, 1.5f
	// as "1.500000".
	CToken token;
	token.SetString(std::string(CToken::MAX_TEXT + 100, 'a'));
	EXPECT_EQ(token.type, TOKEN_STRING);
	EXPECT_EQ(token.text.size(), CToken::MAX_TEXT);
	token.SetInt(-42);
	EXPECT_EQ(token.type, TOKEN_INT);
	EXPECT_EQ(token.text, "-42");
	token.SetFloat(1.5f);
	EXPECT_EQ(token.type, TOKEN_DECIMAL);
	EXPECT_EQ(token.text, "1.500000");
	token.SetCString("abc");
	EXPECT_TRUE(token.IsType(TOKEN_STRING));
	EXPECT_EQ(token.text, "abc");
}

TEST(Token, ParsesFixedPointTexts)
{
	// The whole part follows the C prefixes, so "010" is octal 8 and gives 8000, and "0x10" gives
	// 16000. Digits past the third are dropped, not rounded: "1.2345" gives 1234. Junk right after
	// a short fraction stops the filling with zeros: "1.5" is 1500 but "1.5x" is 1000 + 5 = 1005.
	// A text without a leading number, such as ".5", fails.
	const struct { const char* text; bool ok; int raw; } cases[] = {
		{ "1.5", true, 1500 }, { "2", true, 2000 }, { "-1.05", true, -1050 }, { "-0.05", true, -50 },
		{ "-0.5", true, -500 }, { "1.2345", true, 1234 }, { "1.", true, 1000 }, { "010", true, 8000 },
		{ "0x10", true, 16000 }, { "0.008", true, 8 }, { "12.100", true, 12100 }, { ".5", false, 0 },
		{ "abc", false, 0 }, { "", false, 0 }, { "-", false, 0 }, { "-0", true, 0 }, { "+3", true, 3000 },
		{ "1.5x", true, 1005 }, { "1.2.3", true, 1002 }, { "1.23456789", true, 1234 }, { "999999999", true, -727380968 },
	};
	for (const auto& c : cases)
	{
		int raw = 0;
		EXPECT_EQ(CToken(TOKEN_DECIMAL, c.text).ParseFixedPoint(raw), c.ok) << c.text;
		EXPECT_EQ(raw, c.raw) << c.text;
	}
}

// Texts at the edges of the quick reader (lengths around 4, 8, 9 and 16 bytes, nine and ten digits, leading zeros,
// a point without digits, junk after the fraction) read as every other text does.
TEST(Token, ParsesFixedPointTextsAtTheEdgesOfTheQuickReader)
{
	// The values fit a fraction read from the three characters after the point, filled up with
	// zeros. In "1.-5" these are "-50", so the result is 1000 - 50 = 950, and in "1..5" they hold
	// no leading number, so it is 1000. The whole value wraps in 32 bits: "4294967.296" is exactly
	// 2^32 thousandths and gives 0.
	const struct { const char* text; bool ok; int raw; } cases[] = {
		{ "0", true, 0 }, { "-0", true, 0 }, { "0.", true, 0 }, { "-0.", true, 0 }, { "00.5", true, 500 }, { "07.5", true, 7500 },
		{ "-07.5", true, -7500 }, { "-.5", false, 0 }, { "0.5", true, 500 }, { "-0.001", true, -1 }, { "0.999", true, 999 },
		{ "-0.999", true, -999 }, { "1.0", true, 1000 }, { "1.05", true, 1050 }, { "7.", true, 7000 }, { "12.3456789", true, 12345 },
		{ "-12.3456789", true, -12345 }, { "1.2345678901234", true, 1234 }, { "1.23456789012345", true, 1234 },
		{ "1.234567890123456", true, 1234 }, { "12345678.1234567", true, -539223765 }, { "123456789.123456", true, -1097262461 },
		{ "123456789.1234567", true, -1097262461 }, { "99999999.999", true, 1215752191 }, { "-99999999.999", true, -1215752191 },
		{ "999999999.999", true, -727379969 }, { "1000000000", true, -727379968 }, { "-2147483.648", true, INT32_MIN },
		{ "2147483.647", true, INT32_MAX }, { "4294967.296", true, 0 }, { "12345678", true, -539223888 }, { "123456789", true, -1097262584 },
		{ "1234567890", true, 1912276048 }, { "1.2.", true, 1002 }, { "1..5", true, 1000 }, { "1.5.", true, 1005 }, { "1.23x", true, 1023 },
		{ "1.234x", true, 1234 }, { "1.2345x", true, 1234 }, { "12 ", true, 12000 }, { " 12", true, 12000 }, { "1,5", true, 1000 },
		{ "1e3", true, 1000 }, { "0x1A.5", true, 26500 }, { "5.\xb5", true, 5000 }, { "\xb5", false, 0 }, { "1.-5", true, 950 },
		{ "--1", false, 0 }, { "-+1", false, 0 }, { "+1.5", true, 1500 }, { "1.5\n", true, 1005 }, { "007.500", true, 7500 },
		{ "-00.250", true, -250 }, { "0.000", true, 0 }, { "-0.000", true, 0 }, { "12345678.999", true, -539222889 },
		{ "-12345678.999", true, 539222889 }, { "123456789.999", true, -1097261585 }, { "1.23a", true, 1023 }, { "1:234", true, 1000 },
		{ "1.2:4", true, 1002 }, { "1.23/", true, 1023 }, { "12.345 ", true, 12345 }, { "\xb1.234", false, 0 }, { "1.\xb1\x32\x33", true, 1000 },
	};
	for (const auto& c : cases)
	{
		// Set anew for each row, so a value left by the row before cannot satisfy this one. The
		// failing rows expect 0 here as well.
		int raw = 0;
		EXPECT_EQ(CToken::ParseFixedPoint(c.text, raw), c.ok) << c.text;
		EXPECT_EQ(raw, c.raw) << c.text;
	}
}

// A plain decimal of any length of whole part and fraction: the whole part times 1000 (wrapping in 32 bits) and
// the first three digits of the fraction, missing ones counting as zeros; a sign makes the whole value negative.
TEST(Token, ParsesEveryLengthOfPlainDecimal)
{
	// Nineteen digits are just enough for the longest case, ten of whole part and nine of
	// fraction. The first digit is 9, so no whole part starts with a zero and turns octal.
	const std::string digits = "9876543210123456789";
	for (const bool negative : {false, true})
	{
		for (size_t wholeDigits = 1; wholeDigits <= 10; ++wholeDigits)
		{
			for (size_t fractionDigits = 0; fractionDigits <= 9; ++fractionDigits)
			{
				for (const bool point : {false, true})
				{
					// Without a point there is nowhere to put a fraction, so only the case with no
					// fraction digits is kept. With a point and no digits the text is "9.", which
					// must still read as 9000.
					if (!point && fractionDigits > 0)
						continue;
					const std::string whole = digits.substr(0, wholeDigits);
					const std::string fraction = digits.substr(wholeDigits, fractionDigits);
					const std::string text = (negative ? "-" : "") + whole + (point ? "." : "") + fraction;
					// Filling up with "000" before cutting to three gives the thousandths: "7"
					// becomes 700, an empty fraction 0. stoul reads base ten, so the "012" met
					// after nine whole digits is 12 and not octal.
					const uint32_t first3 = static_cast<uint32_t>(std::stoul((fraction + "000").substr(0, 3)));
					// Ten digits, 9876543210, exceed 32 bits, hence stoull before the cut.
					// Unsigned arithmetic makes the wrap well defined, where a signed overflow
					// would not be.
					const uint32_t magnitude = static_cast<uint32_t>(std::stoull(whole)) * 1000u + first3;
					int raw = 0;
					EXPECT_TRUE(CToken::ParseFixedPoint(text, raw)) << text;
					EXPECT_EQ(raw, static_cast<int>(negative ? 0u - magnitude : magnitude)) << text;
				}
			}
		}
	}
}

// Plain decimals are read quickly; every other text as the C library's "%i" reads it.
TEST(Token, ParsesIntegersAsTheCLibraryDoes)
{
	// "08" gives 0 because the leading zero selects octal and 8 is no octal digit, so reading
	// stops after the zero. "4294967301" is 2^32 + 5 and keeps only its low 32 bits, 5.
	const struct { const char* text; bool ok; int value; } cases[] = {
		{ "12", true, 12 }, { "-7", true, -7 }, { "0", true, 0 }, { "-0", true, 0 }, { "12abc", true, 12 }, { "1700.1.1", true, 1700 },
		{ "007", true, 7 }, { "08", true, 0 }, { "0x1F", true, 31 }, { "+5", true, 5 }, { "  5", true, 5 }, { "123456789", true, 123456789 },
		{ "4294967301", true, 5 }, { "abc", false, 0 }, { "", false, 0 }, { "-", false, 0 },
	};
	for (const auto& c : cases)
	{
		int value = 0;
		EXPECT_EQ(CToken::ParseInt(c.text, value), c.ok) << c.text;
		EXPECT_EQ(value, c.value) << c.text;
	}
}

// Whatever the text, an integer reads as the C library's "%i" reads it, cut to 32 bits.
TEST(Token, ParsesIntegersOfEveryLengthAsTheCLibraryDoes)
{
	// These texts sit where a short cut for plain decimals could part from the C rules: a hex
	// prefix without digits, both ends of the 32-bit range, double signs, bytes above 0x7F and
	// leading white space.
	std::vector<std::string> texts = { "00", "-00", "0x", "0X", "0xG", "-0x10", "9", "-9", "2147483647", "2147483648", "-2147483648",
		"-2147483649", "99999999999999999999", "5.5", "17:", "8-", "\xb9", "1\xb9", "0.5", "-", "--1", "+-1", "\t7" };
	const std::string digits = "12345678901234567890";
	for (size_t length = 1; length <= digits.size(); ++length)
	{
		// The "0" prefixes turn the digits octal, so "012345678" stops before the 8 and reads as
		// 342391.
		for (const char* prefix : {"", "-", "0", "-0", "+"})
		{
			for (const char* suffix : {"", ".5", "x", " "})
				texts.push_back(prefix + digits.substr(0, length) + suffix);
		}
	}
	for (const std::string& text : texts)
	{
		char* end = nullptr;
		// Base 0 makes strtoll choose octal, hex or decimal by prefix, as "%i" does. Beyond 64
		// bits it returns the nearest limit, so twenty digits give -1 after the cut to 32 bits, or
		// 0 with a minus sign. An end pointer that has not moved means no number was found, which
		// is when ParseInt must return false.
		const long long expected = std::strtoll(text.c_str(), &end, 0);
		int value = 0;
		EXPECT_EQ(CToken::ParseInt(text, value), end != text.c_str()) << text;
		EXPECT_EQ(value, static_cast<int>(expected)) << text;
	}
}

TEST(Token, ConvertsToNumbers)
{
	// ToInt skips leading blanks and ignores what follows the digits, and gives 0 when there is no
	// number. ToLong has to keep 4000000000, which does not fit a signed 32-bit integer.
	EXPECT_EQ(CToken(TOKEN_INT, " -17x").ToInt(), -17);
	EXPECT_EQ(CToken(TOKEN_INT, "abc").ToInt(), 0);
	EXPECT_EQ(CToken(TOKEN_INT, "4000000000").ToLong(), 4000000000LL);
	float value = 0.0f;
	EXPECT_TRUE(CToken(TOKEN_DECIMAL, "2.25").ToFloat(value));
	EXPECT_FLOAT_EQ(value, 2.25f);
	// A failed conversion leaves the caller's variable alone, so it still holds 2.25 from the call
	// before.
	EXPECT_FALSE(CToken(TOKEN_STRING, "x").ToFloat(value));
	EXPECT_FLOAT_EQ(value, 2.25f);
}

TEST(Token, ComparesSplit64BitValues)
{
	// Each number comes as its low half, then its high half. The high half is signed, so (5, -1)
	// lies below zero, while the low half is unsigned: (0, 1) is 2^32 and not less than
	// (0xFFFFFFFF, 0), which is 2^32 - 1. Equal numbers are not less.
	EXPECT_TRUE(Int64PairLess(5, -1, 0, 0));
	EXPECT_TRUE(Int64PairLess(1, 0, 2, 0));
	EXPECT_FALSE(Int64PairLess(2, 0, 1, 0));
	EXPECT_FALSE(Int64PairLess(0, 1, 0xFFFFFFFFu, 0));
	EXPECT_FALSE(Int64PairLess(3, 3, 3, 3));
}
