/*
 * Covers a doubly linked list and a few vector and clamp helpers. A locked list can be changed
 * during a walk: Remove only marks the node, which stays linked, counted and visible until Unlock
 * takes it out. The list tests compare contents through Values and, after structural changes,
 * check the links with ExpectLinksConsistent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/List.h"
#include "core/Utilities.h"

namespace
{
	template <class T>
	std::vector<T> Values(const CList<T>& list)
	{
		std::vector<T> values;
		for (const T& value : list)
		{
			values.push_back(value);
		}
		return values;
	}

	// Compares each back link with the node just visited, then the tail and the count, so a
	// removal that mends only one direction is noticed. On an empty list the tail must be null.
	template <class T>
	void ExpectLinksConsistent(const CList<T>& list)
	{
		int count = 0;
		typename CList<T>::Node* previous = nullptr;
		for (auto* node = list.GetHead(); node != nullptr; node = node->m_Next)
		{
			EXPECT_EQ(node->m_Prev, previous);
			previous = node;
			++count;
		}
		EXPECT_EQ(list.GetTail(), previous);
		EXPECT_EQ(list.GetCount(), count);
	}

	struct SKeyed
	{
		explicit SKeyed(int key) : m_Key(key) {}
		int m_Key;
		// Shared by all tests and raised by stack objects too, so a test has to reset it before
		// counting.
		static int s_Deleted;
		virtual ~SKeyed() { ++s_Deleted; }
	};
	int SKeyed::s_Deleted = 0;
}

TEST(List, PushInsertRemove)
{
	CList<int> list;
	EXPECT_TRUE(list.IsEmpty());
	auto* two = list.PushBack(2);
	list.PushBack(4);
	list.InsertBefore(1, two);
	list.InsertBefore(3, list.FindFrom(list.GetHead(), 4));
	EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
	ExpectLinksConsistent(list);

	// Takes out the tail and then the head, the two ends where the list's own pointers must move.
	// A missing value and a null node are refused.
	EXPECT_TRUE(list.Remove(list.GetTail()));
	EXPECT_TRUE(list.RemoveValue(1));
	EXPECT_FALSE(list.RemoveValue(9));
	EXPECT_FALSE(list.Remove(nullptr));
	EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
	ExpectLinksConsistent(list);

	CList<int> empty;
	// In an empty list there is no node to insert before; null makes the value the only element.
	empty.InsertBefore(7, nullptr);
	EXPECT_EQ(Values(empty), (std::vector<int>{7}));
	ExpectLinksConsistent(empty);
}

TEST(List, FindFromIncludesTheStartNode)
{
	CList<int> list;
	list.PushBack(5);
	auto* second = list.PushBack(6);
	list.PushBack(5);
	EXPECT_EQ(list.FindFrom(second, 6), second);
	// The search runs forward only, so it finds the last 5 and not the first.
	EXPECT_EQ(list.FindFrom(second, 5), list.GetTail());
	EXPECT_EQ(list.FindFrom(list.GetHead(), 8), nullptr);
}

TEST(List, ComparesWholePointers)
{
	// two pointers that agree in their low 32 bits are still different elements
	alignas(8) static char block[16];
	char* low = block;
	// Flips bit 40 and leaves the low 32 bits equal. The result is only compared, never
	// dereferenced.
	char* high = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(low) ^ (std::uintptr_t(1) << 40));
	CList<char*> list;
	// The altered pointer goes in first, so a comparison cut to 32 bits would stop at the head
	// instead of the tail.
	list.PushBack(high);
	list.PushBack(low);
	EXPECT_EQ(list.FindFrom(list.GetHead(), low), list.GetTail());
	EXPECT_TRUE(list.RemoveValue(low));
	EXPECT_EQ(Values(list), (std::vector<char*>{high}));

	SKeyed a{7}, b{9};
	CList<SKeyed*> keyed;
	keyed.PushBack(&a);
	keyed.PushBack(&b);
	auto keyOf = [](const SKeyed* object) { return object->m_Key; };
	EXPECT_EQ(keyed.FindByKey(9, keyOf)->m_Value, &b);
	EXPECT_EQ(keyed.FindByKey(8, keyOf), nullptr);
}

TEST(List, RemovingWhileLockedOnlyMarksUntilUnlock)
{
	CList<int> list;
	for (int i = 1; i <= 4; ++i)
	{
		list.PushBack(i);
	}
	auto* head = list.GetHead();
	auto* tail = list.GetTail();
	list.Lock();
	// Reports success although the node is still in place.
	EXPECT_TRUE(list.Remove(head));
	EXPECT_TRUE(head->m_Removed);
	EXPECT_EQ(list.GetHead(), head);
	EXPECT_EQ(list.GetTail(), tail);
	EXPECT_EQ(list.GetCount(), 4);
	list.Unlock();
	EXPECT_EQ(list.GetHead()->m_Value, 2);
	EXPECT_EQ(list.GetCount(), 3);
	ExpectLinksConsistent(list);
}

TEST(List, WalkThatRemovesEverythingLeavesAnEmptyList)
{
	CList<int> list;
	for (int i = 0; i < 5; ++i)
	{
		list.PushBack(i);
	}
	list.Lock();
	int visited = 0;
	for (auto* node = list.GetHead(); node != nullptr;)
	{
		// Fetched before the removal, so the walk does not depend on the node staying linked.
		auto* next = node->m_Next;
		list.RemoveValue(node->m_Value);
		++visited;
		node = next;
	}
	// marked nodes are still linked, so an inner walk sees them
	EXPECT_EQ(Values(list).size(), 5u);
	list.Unlock();
	EXPECT_EQ(visited, 5);
	EXPECT_EQ(list.GetHead(), nullptr);
	EXPECT_EQ(list.GetTail(), nullptr);
	EXPECT_EQ(list.GetCount(), 0);
}

TEST(List, CopyAndClear)
{
	CList<int> list;
	list.PushBack(1);
	list.PushBack(2);
	list.Lock();
	list.Remove(list.GetHead());
	CList<int> copy(list);
	// The copy takes the marked element along as an ordinary one, and does not take over the lock.
	EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
	EXPECT_FALSE(copy.IsLocked());
	list.Unlock();
	copy = list;
	EXPECT_EQ(Values(copy), (std::vector<int>{2}));
	copy.ListClear();
	EXPECT_TRUE(copy.IsEmpty());
	EXPECT_EQ(copy.GetCount(), 0);

	SKeyed::s_Deleted = 0;
	CList<SKeyed*> owned;
	owned.PushBack(new SKeyed{1});
	// A null element must not stop the clearing: three elements, two destructions.
	owned.PushBack(nullptr);
	owned.PushBack(new SKeyed{2});
	owned.ClearOwnedList();
	EXPECT_EQ(SKeyed::s_Deleted, 2);
	EXPECT_TRUE(owned.IsEmpty());
}

TEST(Utilities, VectorEraseAt)
{
	std::vector<int> values{1, 2, 3};
	// The end iterator is refused, where std::vector::erase would be undefined. In an empty vector
	// begin is the end, so it is refused too.
	EXPECT_FALSE(VectorEraseAt(values, values.cend()));
	EXPECT_EQ(values.size(), 3u);
	EXPECT_TRUE(VectorEraseAt(values, values.cbegin() + 1));
	EXPECT_EQ(values, (std::vector<int>{1, 3}));
	std::vector<int> empty;
	EXPECT_FALSE(VectorEraseAt(empty, empty.cbegin()));
}

TEST(Utilities, VectorForEachVisitsTheElementsPresentAtTheStart)
{
	int a = 1, b = 2, c = 3;
	std::vector<int*> values{&a, &b};
	int sum = 0;
	// Each call appends, which may move the storage, so the walk cannot hold iterators. Only the
	// two elements present at the start are visited: 1 + 2 = 3.
	VectorForEach(values, [&](int* value) {
		sum += *value;
		values.push_back(&c);
	});
	EXPECT_EQ(sum, 3);

	std::vector<int*> shrinking{&a, &b, &c};
	int calls = 0;
	// The size is checked again at each step: after two calls one element is left, and index 2 is
	// past the end.
	VectorForEach(shrinking, [&](int*) {
		++calls;
		shrinking.pop_back();
	});
	EXPECT_EQ(calls, 2);
}

TEST(Utilities, ClampFloat)
{
	// With crossed bounds the lower one is tested first: in 5 to 2, the value 1 gives 5 and 7
	// gives 2.
	struct { float value, lower, upper, clamped; } cases[] = {
		{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {1, 5, 2, 5}, {7, 5, 2, 2},
	};
	for (auto c : cases)
	{
		float value = c.value;
		EXPECT_EQ(ClampFloat(value, c.lower, c.upper), c.clamped) << c.value;
		// The argument itself is clamped as well as the result.
		EXPECT_EQ(value, c.clamped);
	}
}
