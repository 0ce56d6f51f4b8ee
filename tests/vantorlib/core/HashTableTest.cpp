/*
 * Exercises a chained hash table of object pointers, where each object supplies its own key
 * through GetName or GetKey. An insert puts the object at the head of its bucket's chain, and that
 * decides which of two equal names is found, which is removed first and the order of iteration.
 * Clear only forgets the pointers, while DeleteValues destroys the objects, so objects on the
 * stack must be cleared out before it is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HashTable.h"

namespace
{
	// Counts its destructions through an optional pointer, which lets a test tell forgetting from
	// deleting.
	struct SNamed
	{
		SNamed(std::string name, int* deleted = nullptr) : m_Name(std::move(name)), m_Deleted(deleted) {}
		virtual ~SNamed()
		{
			if (m_Deleted != nullptr)
			{
				++*m_Deleted;
			}
		}
		const std::string& GetName() const { return m_Name; }

		std::string m_Name;
		int* m_Deleted;
	};

	struct SNumbered
	{
		std::int32_t m_Key;
		std::int32_t GetKey() const { return m_Key; }
	};

	std::vector<std::string> Names(const CStringHashTable<SNamed>& table)
	{
		std::vector<std::string> names;
		table.ForEach([&](SNamed* object) { names.push_back(object->GetName()); });
		return names;
	}
}

TEST(HashTable, LaterEqualNameShadowsTheEarlierOne)
{
	SNamed first("infantry"), second("infantry");
	CStringHashTable<SNamed> table;
	table.Insert(&first);
	table.Insert(&second);
	EXPECT_EQ(table.FindByKey("infantry"), &second);
	EXPECT_EQ(table.GetCount(), 2);
	EXPECT_EQ(Names(table).size(), 2u);
	// Removes only the newest of the equal names, which uncovers the earlier one.
	EXPECT_TRUE(table.Remove("infantry"));
	EXPECT_EQ(table.FindByKey("infantry"), &first);
	EXPECT_EQ(table.GetCount(), 1);
}

TEST(HashTable, FindNeedsTheWholeName)
{
	SNamed cavalry("cavalry");
	CStringHashTable<SNamed> table;
	EXPECT_EQ(table.FindByKey("cavalry"), nullptr);
	EXPECT_EQ(table.begin(), table.end());
	table.Insert(&cavalry);
	EXPECT_EQ(table.FindByKey("cavalry"), &cavalry);
	EXPECT_EQ(table.FindByKey("caval"), nullptr);
	EXPECT_EQ(table.FindByKey("Cavalry"), nullptr);
	EXPECT_FALSE(table.Remove("artillery"));
	// A table built without a size has 511 buckets.
	EXPECT_EQ(table.GetBucketIndex("cavalry"), static_cast<int>(StringHash("cavalry") % 511));
}

TEST(HashTable, IteratesBucketsInOrderEachChainFromItsHead)
{
	std::vector<SNamed> objects{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}};
	// Six names in two buckets force at least one chain of three or more.
	CStringHashTable<SNamed> table(2);
	for (SNamed& object : objects)
	{
		table.Insert(&object);
	}
	std::vector<std::string> expected;
	for (int bucket = 0; bucket < 2; ++bucket)
	{
		// Walks backwards because the last object inserted stands first in its chain.
		for (auto it = objects.rbegin(); it != objects.rend(); ++it)
		{
			if (table.GetBucketIndex(it->GetName()) == bucket)
			{
				expected.push_back(it->GetName());
			}
		}
	}
	EXPECT_EQ(Names(table), expected);
	std::vector<std::string> iterated;
	for (SNamed* object : table)
	{
		iterated.push_back(object->GetName());
	}
	EXPECT_EQ(iterated, expected);
}

TEST(HashTable, ClearKeepsTheObjectsDeleteValuesDeletesThem)
{
	int deleted = 0;
	SNamed kept("kept", &deleted);
	CStringHashTable<SNamed> table;
	table.Insert(&kept);
	table.Clear();
	EXPECT_EQ(table.GetCount(), 0);
	EXPECT_EQ(table.FindByKey("kept"), nullptr);
	EXPECT_EQ(deleted, 0);

	table.Insert(new SNamed("x", &deleted));
	// The second "x" hides the first from lookup, yet DeleteValues must reach both, hence three
	// deletions.
	table.Insert(new SNamed("x", &deleted));
	table.Insert(new SNamed("y", &deleted));
	table.DeleteValues();
	EXPECT_EQ(deleted, 3);
	table.Clear();
	EXPECT_EQ(table.begin(), table.end());
}

TEST(HashTable, IntegerKeysReduceAsUnsigned)
{
	IntHashTable<SNumbered> table;
	// 7 and 518 share bucket 7, as would 1029, so the lookups must compare keys within the chain.
	SNumbered minusOne{-1}, seven{7}, clash{7 + 511};
	// -1 as unsigned is 4294967295, and modulo 511 that is 31; a signed remainder would be a
	// negative index.
	EXPECT_EQ(table.GetBucketIndex(-1), 31);
	table.Insert(&minusOne);
	table.Insert(&seven);
	table.Insert(&clash);
	EXPECT_EQ(table.FindByKey(-1), &minusOne);
	EXPECT_EQ(table.FindByKey(7), &seven);
	EXPECT_EQ(table.FindByKey(518), &clash);
	EXPECT_EQ(table.FindByKey(1029), nullptr);

	IntHashTable<SNumbered> ids(8191);
	EXPECT_EQ(ids.GetBucketCount(), 8191);
}
