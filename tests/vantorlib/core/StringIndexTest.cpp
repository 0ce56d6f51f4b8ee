/*
 * Exercises a case-insensitive map from names to integers that is kept as a ternary search tree.
 * Names go in directly or through a bulk phase, which holds them back and builds the tree at its
 * end, and lookups answer -1 for what is not there. A small subclass reaches the tree's root so
 * that its shape can be checked as well as its answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StringIndex.h"

namespace
{
	// Reads the tree's shape: the character at the end of a path of lo (l), hi (h) and eq (e) links.
	class CShapeIndex : public CStringIndex
	{
	public:
		// Only the last link of the path may lead off the tree, which gives '\0'. The loop follows
		// each link without a null check, so all nodes before the end must exist.
		char At(const std::string& path) const
		{
			const SNode* node = GetRoot();
			for (char link : path)
			{
				node = link == 'l' ? node->m_Lo : link == 'h' ? node->m_Hi : node->m_Eq;
			}
			return node != nullptr ? node->m_Character : '\0';
		}
	};
}

TEST(StringIndex, FindsNamesIgnoringCase)
{
	CStringIndex index;
	index.Insert("Infantry", 4);
	index.Insert("inf", 2);
	index.Insert("cavalry", 9);
	struct { const char* name; CStringIndex::Value value; } cases[] = {
		{"Infantry", 4}, {"INFANTRY", 4}, {"infantry", 4}, {"Infantr", -1}, {"infantryx", -1},
		{"INF", 2}, {"in", -1}, {"Cavalry", 9}, {"artillery", -1}, {"", -1},
	};
	for (auto c : cases)
	{
		EXPECT_EQ(index.Find(c.name), c.value) << c.name;
		EXPECT_EQ(index.Find(std::string(c.name)), c.value) << c.name;
	}
	EXPECT_EQ(index.Find(nullptr), -1);
	// accented letters are not folded
	index.Insert("\xC9tat", 5);
	EXPECT_EQ(index.Find("\xC9TAT"), 5);
	EXPECT_EQ(index.Find("\xE9tat"), -1);
}

TEST(StringIndex, InsertingAgainOverwritesAndCounts)
{
	CStringIndex index;
	index.Insert("morale", 1);
	index.Insert("MORALE", 2);
	// An empty name is not stored or counted. The count of 2 below comes from the two spellings of
	// "morale", because overwriting counts again.
	index.Insert("", 3);
	EXPECT_EQ(index.Find("morale"), 2);
	EXPECT_EQ(index.GetCount(), 2);
	index.Clear();
	EXPECT_EQ(index.Find("morale"), -1);
	EXPECT_EQ(index.GetCount(), 0);
}

TEST(StringIndex, BulkNamesAppearOnlyAfterTheEnd)
{
	CStringIndex index;
	index.Insert("early", 1);
	index.BeginBulkInsert();
	EXPECT_TRUE(index.IsBulkInsert());
	index.Insert("late", 2);
	// A name given during the bulk phase is invisible until EndBulkInsert, while names stored
	// earlier can still be found.
	EXPECT_EQ(index.Find("late"), -1);
	EXPECT_EQ(index.Find("early"), 1);
	index.EndBulkInsert();
	EXPECT_FALSE(index.IsBulkInsert());
	EXPECT_EQ(index.Find("late"), 2);
	EXPECT_EQ(index.GetCount(), 2);

	// an empty bulk changes nothing
	index.BeginBulkInsert();
	index.EndBulkInsert();
	EXPECT_EQ(index.GetCount(), 2);
	EXPECT_EQ(index.Find("early"), 1);
}

TEST(StringIndex, BulkInsertBuildsABalancedTree)
{
	// given in any order, the seven names are sorted and inserted as 3, 1, 5, 0, 2, 4, 6
	CShapeIndex index;
	index.BeginBulkInsert();
	for (char c : std::string("gcaefbd"))
	{
		index.Insert(std::string(1, c), c);
	}
	index.EndBulkInsert();
	EXPECT_EQ(index.At(""), 'd');
	EXPECT_EQ(index.At("l"), 'b');
	EXPECT_EQ(index.At("h"), 'f');
	EXPECT_EQ(index.At("ll"), 'a');
	EXPECT_EQ(index.At("lh"), 'c');
	EXPECT_EQ(index.At("hl"), 'e');
	EXPECT_EQ(index.At("hh"), 'g');
	for (char c : std::string("abcdefg"))
	{
		EXPECT_EQ(index.Find(std::string(1, c)), c);
	}
	EXPECT_EQ(index.GetCount(), 7);
}

TEST(StringIndex, ManyNamesSurviveABulkBuild)
{
	CStringIndex index;
	index.BeginBulkInsert();
	for (int i = 0; i < 300; ++i)
	{
		// 7919 % 300 is 119, which shares no factor with 300, so the names run through 0 to 299
		// once each in mixed order: 0, 119, 238, 57 and so on.
		index.Insert("key_" + std::to_string(i * 7919 % 300), i * 7919 % 300);
	}
	index.EndBulkInsert();
	for (int i = 0; i < 300; ++i)
	{
		EXPECT_EQ(index.Find("KEY_" + std::to_string(i)), i);
	}
	EXPECT_EQ(index.GetCount(), 300);
}
