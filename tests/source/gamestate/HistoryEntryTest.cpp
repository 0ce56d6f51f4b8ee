#include "TestValues.h"

#include "gamestate/HistoryDateBlock.h"
#include "gamestate/HistoryRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the entries of a test history did, in order: "+A" applied, "-A" undone.
std::vector<std::string> g_Applied;

class CNamedEntry : public CHistoryEntry
{
public:
	explicit CNamedEntry(std::string name) : m_Name(std::move(name)) {}
	int GetType() const override { return 0; }
	void Apply(bool forward) override { g_Applied.push_back((forward ? "+" : "-") + m_Name); }
	const std::string& GetName() const { return m_Name; }

private:
	std::string m_Name;
};

class CTestRoot : public CHistoryRoot
{
public:
	CTestRoot() : CHistoryRoot(true) {}
	int GetType() const override { return 0; }
	void ReadKeyword(CHistoryEntry& container, CScriptReader&) override { container.TakeEntry(new CNamedEntry("read")); }
};

// A dated block holding one named entry, added to the root at its date.
CHistoryEntry* AddBlock(CTestRoot& root, const char* date, const char* name)
{
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_NONE, 0, root);
	block->TakeEntry(new CNamedEntry(name));
	root.SetOwnDate(Date(date));
	root.TakeEntry(block);
	return block;
}

std::vector<std::string> Walk(CTestRoot& root, const char* from, const char* to)
{
	g_Applied.clear();
	root.RunBetween(Date(from), Date(to));
	return g_Applied;
}
}

// Blocks keep date order, equal dates in the order they came; moving back undoes in the reverse order.
TEST(HistoryEntry, KeepsDateOrderAndUndoesInReverse)
{
	CTestRoot root;
	CHistoryEntry* a = AddBlock(root, "1450.1.1", "A");
	AddBlock(root, "1444.11.11", "B");
	AddBlock(root, "1450.1.1", "C");
	EXPECT_EQ(Walk(root, "1440.1.1", "1460.1.1"), (std::vector<std::string>{"+B", "+A", "+C"}));
	EXPECT_EQ(Walk(root, "1460.1.1", "1440.1.1"), (std::vector<std::string>{"-C", "-A", "-B"}));
	// An entry already listed stays where it is.
	root.InsertSorted(a);
	EXPECT_EQ(root.GetChildren().GetCount(), 3);
	EXPECT_EQ(root.GetChildren().GetHead()->m_Next->m_Value, a);
}

// An entry dated on the date a run starts from has taken effect already; one on the target date takes effect.
TEST(HistoryEntry, RunsBetweenExcludingTheStartAndIncludingTheTarget)
{
	CTestRoot root;
	AddBlock(root, "1453.5.29", "D");
	const struct
	{
		const char* from;
		const char* to;
		std::vector<std::string> applied;
	} cases[] = {
		{"1453.5.29", "1460.1.1", {}},
		{"1450.1.1", "1453.5.29", {"+D"}},
		{"1453.5.29", "1450.1.1", {"-D"}},
		{"1460.1.1", "1453.5.29", {}},
		{"1453.5.29", "1453.5.29", {}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Walk(root, c.from, c.to), c.applied) << c.from << " to " << c.to;
}

// Undated statements of a root carry the null date: the run from "-1.1.1" to "2.1.1" applies them, and every
// entry of a block follows the block's date.
TEST(HistoryEntry, UndatedEntriesApplyInTheFirstRun)
{
	CTestRoot root;
	root.SetOwnDate(Date("1700.1.1"));
	root.TakeEntry(new CNamedEntry("undated"));
	CHistoryEntry* block = AddBlock(root, "1600.1.1", "dated");
	EXPECT_EQ(root.GetChildren().GetHead()->m_Value->GetDate(), CDate::InitNull());
	EXPECT_EQ(block->GetChildren().GetHead()->m_Value->GetDate(), Date("1600.1.1"));
	EXPECT_EQ(Walk(root, "-1.1.1", "2.1.1"), std::vector<std::string>{"+undated"});
	EXPECT_EQ(Walk(root, "2.1.1", "1700.1.1"), std::vector<std::string>{"+dated"});
}
