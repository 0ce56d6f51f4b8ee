/*
 * Checks that DatedList::InsertFromTail keeps a list sorted by date: equal dates stay in insertion
 * order, and the earliest entry becomes the head.
 */
#include "gamestate/DatedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
	struct SEntry
	{
		int date;
		int order;
		int GetDate() const { return date; }
	};

	std::vector<int> Orders(const CList<SEntry*>& list)
	{
		std::vector<int> orders;
		for (const SEntry* entry : list)
			orders.push_back(entry->order);
		return orders;
	}
}

TEST(DatedListTest, KeepsDatesAscendingAndEqualDatesInInsertionOrder)
{
	std::vector<std::unique_ptr<SEntry>> entries;
	CList<SEntry*> list;
	for (int date : {5, 3, 7, 3})
	{
		// The order is the vector's size before the push, so dates 5, 3, 7, 3 get orders 0, 1, 2,
		// 3. The list holds raw pointers, which stay valid while the vector grows because each
		// entry has its own allocation.
		entries.push_back(std::make_unique<SEntry>(SEntry{date, static_cast<int>(entries.size())}));
		DatedList::InsertFromTail(list, entries.back().get());
	}
	EXPECT_EQ(Orders(list), (std::vector<int>{1, 3, 0, 2})) << "3 (first), 3 (second), 5, 7";
	EXPECT_EQ(list.GetCount(), 4);
	EXPECT_EQ(list.GetTail()->m_Value->date, 7);
}

TEST(DatedListTest, AnEntryEarlierThanAllBecomesTheHead)
{
	SEntry later{10, 0};
	SEntry earlier{2, 1};
	CList<SEntry*> list;
	DatedList::InsertFromTail(list, &later);
	DatedList::InsertFromTail(list, &earlier);
	ASSERT_EQ(list.GetHead()->m_Value, &earlier);
	EXPECT_EQ(list.GetHead()->m_Next->m_Prev, list.GetHead()) << "the former head points back to the new one";
	EXPECT_EQ(list.GetTail()->m_Value, &later);
}
