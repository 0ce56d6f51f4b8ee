#include "script/Token.h"

#include <gtest/gtest.h>

TEST(Token, SettersCutTextsToWhatATokenHolds)
{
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

// Plain decimals are read quickly; every other text as the C library's "%i" reads it.
TEST(Token, ParsesIntegersAsTheCLibraryDoes)
{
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

TEST(Token, ConvertsToNumbers)
{
	EXPECT_EQ(CToken(TOKEN_INT, " -17x").ToInt(), -17);
	EXPECT_EQ(CToken(TOKEN_INT, "abc").ToInt(), 0);
	EXPECT_EQ(CToken(TOKEN_INT, "4000000000").ToLong(), 4000000000LL);
	float value = 0.0f;
	EXPECT_TRUE(CToken(TOKEN_DECIMAL, "2.25").ToFloat(value));
	EXPECT_FLOAT_EQ(value, 2.25f);
	EXPECT_FALSE(CToken(TOKEN_STRING, "x").ToFloat(value));
	EXPECT_FLOAT_EQ(value, 2.25f);
}

TEST(Token, ComparesSplit64BitValues)
{
	EXPECT_TRUE(Int64PairLess(5, -1, 0, 0));
	EXPECT_TRUE(Int64PairLess(1, 0, 2, 0));
	EXPECT_FALSE(Int64PairLess(2, 0, 1, 0));
	EXPECT_FALSE(Int64PairLess(0, 1, 0xFFFFFFFFu, 0));
	EXPECT_FALSE(Int64PairLess(3, 3, 3, 3));
}
