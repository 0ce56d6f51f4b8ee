/*
 * Checks a set of named flags that each carry a date: setting, clearing, lookup in any case, and
 * writing and reading back. Written gives a set's saved text and ReadInto fills a set from text,
 * while the round trip test does both in text and binary form. An entry can exist without being
 * set, so HasFlag, GetFlag and GetCount answer different questions and are checked apart.
 */
#include "RulesTestSupport.h"

#include "rules/Flags.h"
#include "rules/Variables.h"

#include <atomic>
#include <thread>

namespace
{
// Both dates carry an hour, so one that lost its hour on the way through a file would compare
// unequal.
const CDate kSpring = CDate::FromString("1805.3.12.14");
const CDate kAutumn = CDate::FromString("1806.10.1.9");

// Writes the members without the braces that WriteObjectValue puts round them, so a set with
// nothing to save gives an empty string.
std::string Written(const CFlags& flags)
{
	CMemoryWriter memory;
	flags.WriteMembers(memory.Writer());
	return memory.Bytes();
}

// Read starts inside a block, so the text has no opening brace but ends with the closing one.
void ReadInto(CFlags& flags, const std::string& text, bool binary = false)
{
	auto reader = ReaderOver(text, "flags.txt", binary);
	flags.Read(*reader);
}
}

TEST(Flags, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
	CFlags flags;
	flags.SetFlag("Foo", kSpring);
	EXPECT_TRUE(flags.HasFlag("foo"));
	EXPECT_TRUE(flags.HasFlag("FOO"));
	EXPECT_EQ(flags.GetFlagDate("fOO"), kSpring);
	flags.SetFlag("FOO", kAutumn);
	EXPECT_EQ(flags.GetFlag("foo")->GetName(), "Foo");
	EXPECT_EQ(flags.GetFlagDate("foo"), kAutumn);
	EXPECT_NE(Written(flags).find("Foo"), std::string::npos);
}

TEST(Flags, ClearedAndAbsentFlagsAreNotSetAndNotWritten)
{
	CFlags flags;
	flags.SetFlag("revolution", kSpring);
	flags.ClearFlag("revolution");
	EXPECT_FALSE(flags.HasFlag("revolution"));
	// The null date alone does not mean unset: a flag read without a date has it too and still
	// counts as set.
	EXPECT_EQ(flags.GetFlagDate("revolution"), CDate::InitNull());
	EXPECT_EQ(Written(flags), "");

	// asking and clearing never add entries, so worker threads may ask without a lock
	const int count = flags.GetCount();
	EXPECT_FALSE(flags.HasFlag("never_set"));
	EXPECT_EQ(flags.GetFlagDate("never_set"), CDate::InitNull());
	flags.ClearFlag("never_set");
	EXPECT_EQ(flags.GetCount(), count);
	EXPECT_EQ(flags.GetFlag("never_set"), nullptr);
}

TEST(Flags, SetFlagsAreWrittenInAlphabeticalOrderAndReadBack)
{
	for (bool binary : {false, true})
	{
		CFlags flags;
		// Added so that neither the order of setting nor plain byte order passes: 'B' is 66 and
		// 'a' is 97, yet "a" must be written first.
		flags.SetFlag("B", kAutumn);
		flags.SetFlag("a", kSpring);
		flags.SetFlag("cleared", kSpring);
		flags.ClearFlag("cleared");
		CMemoryWriter memory(binary);
		memory.Writer().WriteObjectValue(flags);
		const std::string bytes = memory.Bytes();
		if (!binary)
		{
			EXPECT_LT(bytes.find("a="), bytes.find("B="));
			EXPECT_NE(bytes.find("\"1805.3.12.14\""), std::string::npos) << bytes;
		}

		CFlags read;
		// Read must start inside the block, so the opening is cut off: up to and including the
		// first brace in text, the first two bytes in binary.
		auto reader = ReaderOver(bytes.substr(binary ? 2 : bytes.find('{') + 1), "flags", binary);
		read.Read(*reader);
		EXPECT_TRUE(read.HasFlag("a")) << binary;
		EXPECT_EQ(read.GetFlagDate("A"), kSpring);
		EXPECT_EQ(read.GetFlagDate("b"), kAutumn);
		EXPECT_FALSE(read.HasFlag("cleared"));
		EXPECT_EQ(read.GetFlag("cleared"), nullptr);
	}
}

TEST(Flags, ReadingKeepsTheNullDateWithoutADateAndSkipsStrayValues)
{
	CFlags flags;
	// "stray" has no block and is skipped. The second "twice" overrules the first. "boxed" has
	// blocks where plain values belong, so it gets an entry that is neither set nor dated.
	ReadInto(flags, "plain = { status = yes } stray = 5 twice = { status = yes date = \"1800.1.1\" } "
					"twice = { status = no } boxed = { status = { yes } date = { x = 1 } } }");
	EXPECT_TRUE(flags.HasFlag("plain"));
	EXPECT_EQ(flags.GetFlagDate("plain"), CDate::InitNull());
	EXPECT_FALSE(flags.HasFlag("stray"));
	EXPECT_FALSE(flags.HasFlag("twice"));
	EXPECT_FALSE(flags.HasFlag("boxed"));
	EXPECT_EQ(flags.GetFlag("boxed")->GetDate(), CDate::InitNull());
}

TEST(Flags, ClearRemovesEveryFlag)
{
	CFlags flags;
	flags.SetFlag("one", kSpring);
	flags.SetFlag("two", kSpring);
	flags.Clear();
	EXPECT_FALSE(flags.HasFlag("one"));
	EXPECT_EQ(flags.GetCount(), 0);
	EXPECT_EQ(Written(flags), "");
	flags.SetFlag("one", kAutumn);
	EXPECT_EQ(flags.GetFlagDate("one"), kAutumn);
}

TEST(Flags, WorkerThreadLookupsLeaveTheSetsAlone)
{
	CFlags flags;
	CVariables variables;
	flags.SetFlag("at_war", kSpring);
	variables.SetVariable("zeal", CFixedPoint(3));
	const int flagCount = flags.GetCount();
	const int variableCount = variables.GetCount();
	std::vector<std::thread> workers;
	std::atomic<int> found{0};
	for (int worker = 0; worker < 4; ++worker)
	{
		// The worker number is captured by value because the loop changes it while threads run.
		// The rest is captured by reference and outlives the threads, which are joined below.
		workers.emplace_back([&, worker] {
			for (int i = 0; i < 200; ++i)
			{
				const std::string absent = "absent_" + std::to_string(worker) + "_" + std::to_string(i);
				// Each pass adds 2: one for the flag and one for the variable, both found in
				// another case, and 0 for the two absent lookups. Four workers with 200 passes
				// make 1600.
				found += flags.HasFlag("AT_WAR") + flags.HasFlag(absent) + (variables.GetVariable("Zeal") == CFixedPoint(3)) +
					(variables.GetVariable(absent) != CFixedPoint());
			}
		});
	}
	for (std::thread& worker : workers)
		worker.join();
	EXPECT_EQ(found, 4 * 200 * 2);
	// The 800 absent names are all different, so lookups that added entries would raise these
	// counts.
	EXPECT_EQ(flags.GetCount(), flagCount);
	EXPECT_EQ(variables.GetCount(), variableCount);
}
