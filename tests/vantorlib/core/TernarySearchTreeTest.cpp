/*
 * Exercises a ternary search tree that maps names, regardless of ASCII case, to integer values
 * wide enough to hold a pointer. Zero means not found, so the stored values are all non-zero.
 * Entries are added directly or collected in a batch that reaches the tree when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/TernarySearchTree.h"

namespace
{
	int a = 1;
	int b = 2;
	int c = 3;

	// Uses the address of an object as its value, which gives distinct values that are never 0.
	CTernarySearchTree::Value V(int& object)
	{
		return reinterpret_cast<CTernarySearchTree::Value>(&object);
	}
}

TEST(TernarySearchTree, LaterAddInAnyCaseWinsAndCountsAgain)
{
	CTernarySearchTree tree;
	tree.Add("MainWindow", V(a));
	tree.Add("MAINWINDOW", V(b));
	EXPECT_EQ(tree.Find("mainwindow"), V(b));
	EXPECT_EQ(tree.GetCount(), 2);
}

TEST(TernarySearchTree, PrefixesLongerNamesAndEmptyQueriesAreNotFound)
{
	CTernarySearchTree tree;
	EXPECT_EQ(tree.Find("abc"), 0);
	EXPECT_EQ(tree.Find(""), 0);
	tree.Add("abc", V(a));
	// An empty name is dropped without being counted, so the count below stays 1.
	tree.Add("", V(b));
	for (const char* query : {"ab", "abcd", "", "b"})
	{
		EXPECT_EQ(tree.Find(query), 0) << query;
		EXPECT_EQ(tree.Find(std::string(query)), 0) << query;
	}
	EXPECT_EQ(tree.Find(nullptr), 0);
	EXPECT_EQ(tree.GetCount(), 1);
}

TEST(TernarySearchTree, BatchEntriesAppearAfterTheBatchEnds)
{
	CTernarySearchTree tree;
	tree.BeginBatch();
	tree.Add("button", V(a));
	tree.Add("Icon", V(b));
	tree.Add("BUTTON", V(c));
	EXPECT_EQ(tree.Find("button"), 0);
	tree.EndBatch();
	EXPECT_FALSE(tree.IsBatch());
	// pending names are sorted byte-wise ("BUTTON" before "button"), so the lower-case one is inserted last
	EXPECT_EQ(tree.Find("Button"), V(a));
	EXPECT_EQ(tree.Find("icon"), V(b));
}

TEST(TernarySearchTree, ClearEmptiesTheTreeAndPendingEntries)
{
	CTernarySearchTree tree;
	tree.Add("abc", V(a));
	tree.BeginBatch();
	tree.Add("def", V(b));
	tree.Clear();
	EXPECT_EQ(tree.Find("abc"), 0);
	EXPECT_EQ(tree.GetCount(), 0);
	EXPECT_EQ(tree.GetRoot(), nullptr);
	// Clear has also dropped the pending "def", so ending the batch must add nothing.
	tree.EndBatch();
	EXPECT_EQ(tree.Find("def"), 0);
	// The tree holds only the address as a number; clearing it leaves the object untouched.
	EXPECT_EQ(a, 1);
}

TEST(TernarySearchTree, FindInTreeAnswersAsFind)
{
	CTernarySearchTree tree;
	const std::vector<std::string> names = {"alpha", "Alp", "beta", "\xC9tat", "gamma", "al"};
	// Values start at 1 because 0 would look like a missing name. "\xC9tat" at index 3 therefore
	// has the value 4.
	for (std::size_t i = 0; i < names.size(); ++i)
		tree.Add(names[i], static_cast<CTernarySearchTree::Value>(i + 1));
	for (const char* query : {"alpha", "ALP", "al", "a", "beta", "betas", "\xC9TAT", "\xE9tat", "gamma", "", "zz"})
		EXPECT_EQ(tree.FindInTree(tree.GetRoot(), query), tree.Find(query)) << query;
	EXPECT_EQ(tree.Find("\xC9TAT"), 4);
}

TEST(TernarySearchTree, WalkListsNamesInLowerCaseAlphabeticalOrder)
{
	CTernarySearchTree tree;
	// The mixed case and order show that the walk sorts by folded name. "a1" comes before "ab"
	// because digits have lower byte values than letters.
	for (const char* name : {"b", "A", "ab", "Ba", "c", "a1"})
		tree.Add(name, 7);
	std::vector<std::string> walked;
	tree.Walk([&](const std::string& name, CTernarySearchTree::Value value) {
		EXPECT_EQ(value, 7);
		walked.push_back(name);
	});
	EXPECT_EQ(walked, (std::vector<std::string>{"a", "a1", "ab", "b", "ba", "c"}));
}
