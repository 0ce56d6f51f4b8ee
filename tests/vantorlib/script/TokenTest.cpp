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
		{ "abc", false, 0 }, { "", false, 0 }, { "-", false, 0 },
	};
	for (const auto& c : cases)
	{
		int raw = 0;
		EXPECT_EQ(CToken(TOKEN_DECIMAL, c.text).ParseFixedPoint(raw), c.ok) << c.text;
		EXPECT_EQ(raw, c.raw) << c.text;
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
