/*
 * Checks how persistent objects are written and read back, mostly with the sample record.
 * WriteTopLevel turns an object into bytes, a reader over them drives Read, and Read hands the
 * keys to ReadMember and finishes with PostRead unless the object had an error. The tests compare
 * the copy, the PostRead counts, the reader's state and the captured log.
 */
#include "SampleRecord.h"
#include "ScriptTestSupport.h"

#include "core/LogChannels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
	// Binary mode keeps the line ends as they are on disc. A file that cannot be opened gives an
	// empty string, so a missing golden file shows up as a mismatch.
	std::string ReadFile(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream content;
		content << file.rdbuf();
		return content.str();
	}

	std::string WriteTopLevel(const CPersistent& object, bool binary)
	{
		CMemoryWriter memory(binary);
		memory.Writer().WriteTopLevel(object);
		return memory.Bytes();
	}

	// A node that holds a node of its own kind: input decides how deep reading recurses.
	class CNestedNode : public CPersistent
	{
	public:
		std::unique_ptr<CNestedNode> child;
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			if (keyword != KEYWORD_OBJECT)
				return CPersistent::ReadMember(reader, keyword);
			// The child is attached before it is read, so a read that is cut off still leaves the
			// chain of nodes for the test to count.
			child = std::make_unique<CNestedNode>();
			reader.ReadObject(*child);
		}
	};
}

TEST(Persistent, WritesTheGoldenText)
{
	EXPECT_EQ(WriteTopLevel(CSampleRecord::Filled(), false), ReadFile(TEST_DATA_DIR "/sample_record.txt"));
}

TEST(Persistent, RoundTripsThroughTextAndBinary)
{
	const CSampleRecord original = CSampleRecord::Filled();
	for (bool binary : { false, true })
	{
		CCapturedLog log;
		auto reader = ScriptReaderOver(WriteTopLevel(original, binary), binary);
		CSampleRecord copy;
		copy.Read(*reader);
		EXPECT_TRUE(copy == original) << (binary ? "binary" : "text");
		// The comparison above ignores the PostRead counts, so they are checked on their own.
		EXPECT_EQ(copy.postReads, 1);
		EXPECT_EQ(copy.leader.postReads, 1);
		// The streamed operand is evaluated only when the expectation fails, and then there is a
		// first line to index.
		EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
		// Nothing of the written form may be left over after the top level.
		EXPECT_FALSE(reader->GetLexer().Next());
	}
}

TEST(Persistent, RoundTripsAnEmptyRecord)
{
	for (bool binary : { false, true })
	{
		auto reader = ScriptReaderOver(WriteTopLevel(CSampleRecord(), binary), binary);
		// Starting from filled members shows that empty and zero values are written and overwrite
		// old ones. The lists and the buffer are emptied by hand, since reading a list appends to
		// what is there.
		CSampleRecord copy = CSampleRecord::Filled();
		copy.provinces.clear();
		copy.flags.clear();
		copy.units.clear();
		copy.data = CByteBuffer();
		copy.Read(*reader);
		EXPECT_TRUE(copy == CSampleRecord());
	}
}

TEST(Persistent, UnknownKeyIsLoggedOnceAndSkipsPostRead)
{
	CCapturedLog log;
	// The unmatched closing brace ends the record, so the last strength stays unread until the
	// test asks for it.
	auto reader = ScriptReaderOver("strength = 5\ncolour = { 1 2 3 { x = y } odd }\nmorale = 2.5\n}\nstrength = 9", false);
	CSampleRecord record;
	record.Read(*reader);
	EXPECT_EQ(record.strength, 5);
	EXPECT_EQ(record.morale.GetRaw(), 2500);
	EXPECT_EQ(record.postReads, 0);
	ASSERT_EQ(log.Lines().size(), 1u);
	EXPECT_EQ(log.Lines()[0].channel, LOG_VANTOR_ERROR);
	EXPECT_EQ(log.Lines()[0].sourceFile, "persistent");
	EXPECT_EQ(log.Lines()[0].text,
	          "Error: \"Unexpected token: colour, near line: 2\n\" in file: \"test.txt\" near line: 4\n");
	// Once logged, the errors are no longer pending, but HadError still remembers them.
	EXPECT_TRUE(reader->IsOk());
	EXPECT_TRUE(reader->HadError());
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetValue().text, "9");
}

TEST(Persistent, NestedObjectReportsItsOwnErrors)
{
	CCapturedLog log;
	auto reader = ScriptReaderOver("leader = { skill = x }\nstrength = 1\n", false);
	CSampleRecord record;
	record.Read(*reader);
	// The error counts against the inner block alone: its PostRead is skipped while the outer
	// record's runs.
	EXPECT_EQ(record.leader.postReads, 0);
	EXPECT_EQ(record.postReads, 1);
	ASSERT_EQ(log.Lines().size(), 1u);
	EXPECT_NE(log.Lines()[0].text.find("Malformed token: x"), std::string::npos);
}

TEST(Persistent, BlockEndingWithTheInputStillCallsPostRead)
{
	auto reader = ScriptReaderOver("strength = 3\nleader = { skill = 2", false);
	CSampleRecord record;
	record.Read(*reader);
	EXPECT_EQ(record.leader.skill, 2);
	EXPECT_EQ(record.leader.postReads, 1);
	EXPECT_EQ(record.postReads, 1);
}

TEST(Persistent, NestingDeeperThanAnyRealFileEndsTheRead)
{
	CCapturedLog log;
	std::string text;
	// No block is closed, so only the depth limit or the end of the input can end the recursion.
	for (int i = 0; i < 5000; ++i)
		text += "object = { ";
	auto reader = ScriptReaderOver(text, false);
	CNestedNode root;
	root.Read(*reader);
	EXPECT_TRUE(reader->IsStopped());
	int depth = 0;
	// The root is not counted, so the depth is the number of nested blocks entered.
	for (const CNestedNode* node = &root; node->child; node = node->child.get())
		++depth;
	EXPECT_EQ(depth, CScriptReader::MAX_DEPTH);
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
}
