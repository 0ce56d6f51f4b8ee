/*
 * Checks the conversion of grammatical marks between text joined by '|' and a small value object,
 * and the lookup of language column and case names by index.
 */
#include "core/TextAttributes.h"

#include <gtest/gtest.h>

TEST(TextAttributes, ParsesMarkNamesAndIgnoresUnknownOnes)
{
	EXPECT_EQ(ParseTextAttributes("PLURAL|FEMININE|Plural"), CTextAttributes(0, 1, 0, 1));
	EXPECT_EQ(ParseTextAttributes(""), CTextAttributes());
	// Empty parts between bars are skipped. The third constructor argument holds the object case
	// and the fourth the gender.
	EXPECT_EQ(ParseTextAttributes("|INDIRECT_OBJECT||NEUTER"), CTextAttributes(0, 0, 2, 2));
	// A later name of the same field wins.
	EXPECT_EQ(ParseTextAttributes("PLURAL|SINGULAR"), CTextAttributes());
}

TEST(TextAttributes, WritesOnlyTheMarksThatAreNotDefault)
{
	// The first argument never shows in the text, and a value without a name, such as 7 in the
	// second, is left out.
	struct
	{
		CTextAttributes attributes;
		const char* text;
	} cases[] = {
		{CTextAttributes(), ""},
		{CTextAttributes(3, 0, 0, 0), ""},
		{CTextAttributes(0, 1, 0, 0), "PLURAL"},
		{CTextAttributes(0, 1, 1, 1), "PLURAL|FEMININE|DIRECT_OBJECT"},
		{CTextAttributes(0, 0, 2, 0), "INDIRECT_OBJECT"},
		{CTextAttributes(0, 7, 0, 2), "NEUTER"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(c.attributes.ToString(), c.text) << c.text;
	}
}

TEST(TextAttributes, NamesLanguageColumns)
{
	EXPECT_EQ(GetLanguageColumnName(0), "CODE");
	EXPECT_EQ(GetLanguageColumnName(1), "ENGLISH");
	EXPECT_EQ(GetLanguageColumnName(11), "PORTUGESE");
	EXPECT_EQ(GetLanguageColumnName(13), "FINNISH");
	// 13 is the last index with a name; indexes outside the range give an empty text.
	EXPECT_EQ(GetLanguageColumnName(14), "");
	EXPECT_EQ(GetLanguageColumnName(-1), "");
	EXPECT_EQ(GetCaseName(3), "");
}
