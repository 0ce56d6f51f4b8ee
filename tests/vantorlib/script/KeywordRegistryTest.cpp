/*
 * Checks the table that links keywords to numbers, in both directions. Built-in keywords have
 * fixed numbers up to 2009, and names registered at run time count on from 2010. The registry is
 * shared by the whole program, so the fixture resets and rebuilds it before each test and resets
 * it afterwards, which keeps dynamic names from reaching other tests.
 */
#include "ScriptTestSupport.h"

#include "core/LogChannels.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/Token.h"

#include <gtest/gtest.h>

namespace
{
	class KeywordRegistry : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ResetKeywordRegistry();
			EnsureKeywordLookup();
		}
		void TearDown() override { ResetKeywordRegistry(); }
	};
}

TEST_F(KeywordRegistry, EveryBuiltInKeywordHasItsFixedNumber)
{
	ASSERT_EQ(GetStaticKeywordCount(), 1990);
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
	{
		const CToken keyword = GetStaticKeyword(i);
		// Index 0 has the number 11 and the rest follow from 21, so the last index, 1989, gives
		// 2009.
		const int expected = i == 0 ? 11 : 20 + i;
		EXPECT_EQ(keyword.type, expected) << keyword.text;
		EXPECT_EQ(FindKeyword(keyword.text), expected) << keyword.text;
		EXPECT_EQ(GetKeywordText(expected), keyword.text) << expected;
	}
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2010);
}

TEST_F(KeywordRegistry, NamedNumbersMatchTheTable)
{
	const struct { int number; const char* text; } cases[] = {
		{ KEYWORD_ID, "id" }, { KEYWORD_IDTYPE, "idtype" }, { KEYWORD_X, "x" }, { KEYWORD_Y, "y" },
		{ KEYWORD_SIZE, "size" }, { KEYWORD_CHANNEL, "channel" }, { KEYWORD_TYPE, "type" },
		{ KEYWORD_USERSLIST, "userslist" }, { KEYWORD_LONG_FLOAT, "long_float" }, { KEYWORD_YES, "yes" },
		{ KEYWORD_NO, "no" }, { KEYWORD_CLEAR_BUILDING_CONSTRUCTION, "clear_building_construction" },
	};
	// Holds the named constants against the table, since a shift in either would make readers act
	// on the wrong keyword.
	for (const auto& c : cases)
		EXPECT_EQ(FindKeyword(c.text), c.number) << c.text;
	EXPECT_EQ(KEYWORD_ID, 11);
	EXPECT_EQ(KEYWORD_SIZE, 46);
	EXPECT_EQ(KEYWORD_TYPE, 217);
	EXPECT_EQ(KEYWORD_LONG_FLOAT, 399);
	EXPECT_EQ(KEYWORD_YES, 500);
	EXPECT_EQ(KEYWORD_CLEAR_BUILDING_CONSTRUCTION, 2009);
}

TEST_F(KeywordRegistry, LookupIsExactAndIgnoresCase)
{
	// The number 0 means not found. A beginning of a keyword, such as "siz", and a longer word,
	// such as "sizes", both miss.
	const struct { const char* word; int number; } cases[] = {
		{ "id", 11 }, { "ID", 11 }, { "Id", 11 }, { "Yes", 500 }, { "YES", 500 }, { "no", 501 },
		{ "idx", 0 }, { "i", 0 }, { "", 0 }, { "siz", 0 }, { "sizes", 0 }, { "TEXTUREFILE9", 45 },
	};
	for (const auto& c : cases)
		EXPECT_EQ(FindKeyword(c.word), c.number) << c.word;
}

TEST_F(KeywordRegistry, PunctuationAndValueKindsHaveTheirTexts)
{
	// Numbers without a text, among them the next free one, 2010, and the negative one, give an
	// empty text.
	const struct { int number; const char* text; } cases[] = {
		{ 1, "=" }, { 2, "\"" }, { 3, "{" }, { 4, "}" }, { 5, "(" }, { 6, ")" }, { 8, "," }, { 9, "#" },
		{ 16, "\n" }, { 17, "\t" }, { 18, " " }, { 0, "" }, { 7, "" }, { 12, "" }, { 15, "" }, { 19, "" },
		{ 20, "" }, { 2010, "" }, { -1, "" },
	};
	for (const auto& c : cases)
		EXPECT_EQ(GetKeywordText(c.number), c.text) << c.number;
}

TEST_F(KeywordRegistry, DynamicKeywordsCountOnFrom2010)
{
	CCapturedLog log;
	// Both ways to register draw from one counter. With true as second argument a name may be
	// repeated: it gets its old number without a log line, the counter stays at 2012, and the
	// first spelling is kept.
	EXPECT_EQ(RegisterDynamicKeyword("stone_bridge", false), 2010);
	EXPECT_EQ(RegisterDynamicKeywordForward("iron_bridge", false), 2011);
	EXPECT_EQ(RegisterDynamicKeyword("STONE_BRIDGE", true), 2010);
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2012);
	EXPECT_EQ(GetKeywordText(2010), "stone_bridge");
	EXPECT_EQ(FindKeyword("Iron_Bridge"), 2011);
	EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeywordRegistry, RepeatedNameIsReportedAndSharesTheNumber)
{
	CCapturedLog log;
	// With false the repeat is logged, but the caller still gets the existing number, and no new
	// one is used up.
	EXPECT_EQ(RegisterDynamicKeyword("yes", false), 500);
	ASSERT_EQ(log.Lines().size(), 1u);
	EXPECT_EQ(log.Lines()[0].channel, LOG_VANTOR_ERROR);
	EXPECT_EQ(log.Lines()[0].sourceFile, "lexer");
	EXPECT_EQ(log.Lines()[0].text, "Error on dynamic token: yes, Check if not already used elsewhere.\n");
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2010);
}

TEST_F(KeywordRegistry, ResetStartsDynamicNumbersAgain)
{
	RegisterDynamicKeyword("stone_bridge", false);
	RegisterDynamicKeyword("iron_bridge", false);
	ResetKeywordRegistry();
	EXPECT_FALSE(IsKeywordLookupBuilt());
	// Looking up a word is allowed while no lookup is built and finds nothing. Building it again
	// brings back the built-in keywords and not the dynamic ones.
	EXPECT_EQ(FindKeyword("stone_bridge"), 0);
	EnsureKeywordLookup();
	EXPECT_EQ(FindKeyword("stone_bridge"), 0);
	EXPECT_EQ(RegisterDynamicKeyword("iron_bridge", false), 2010);
	EXPECT_EQ(GetKeywordText(2010), "iron_bridge");
}

TEST_F(KeywordRegistry, LongDynamicNamesKeepTheirFirst255Characters)
{
	const std::string name(300, 'q');
	const int number = RegisterDynamicKeyword(name, false);
	EXPECT_EQ(GetKeywordText(number), name.substr(0, 255));
}
