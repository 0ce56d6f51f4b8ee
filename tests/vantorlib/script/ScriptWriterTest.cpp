/*
 * Checks the script writer by running small writes over memory and comparing the exact output in
 * its text and binary forms. Written sets the depth, hands the writer to a callable and returns
 * the bytes, so one callable can be run once for each form. The later tests cover indentation,
 * quoting, fixed-point text, the moment written text reaches the file, and a key that has to
 * survive being read and written again.
 */
#include "ScriptTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/FixedPoint.h"
#include "core/MemoryFile.h"
#include "core/IdPair.h"
#include "script/Keywords.h"
#include "script/Persistent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace
{
	template<class Write>
	std::string Written(bool binary, Write write, int depth = 0)
	{
		CMemoryWriter memory(binary);
		memory.Writer().SetDepth(depth);
		write(memory.Writer());
		return memory.Bytes();
	}

	class COneMember : public CPersistent
	{
	public:
		void WriteMembers(CScriptWriter& writer) const override { writer.WriteInt(KEYWORD_STRENGTH, 1); }
	};

	class CNoMembers : public CPersistent
	{
	};
}

TEST(ScriptWriter, WritesStatementsAsTextAndAsBinaryTokens)
{
	// In binary a keyword, sign or value kind takes two bytes, low byte first, and a payload
	// follows its kind. For size=5 that is 2E 00, 01 00 for the equals sign, 0C 00 for the kind
	// and 05 00 00 00 for the number. Fixed-point values share that kind and go out as raw
	// thousandths: 1500 is 0x05DC, so DC 05 00 00. A long float counts in steps of 1/32768, so
	// 49152 is 1.5 and -16384 is -0.5. Strings carry a two-byte length and no terminator.
	const struct { const char* name; std::function<void(CScriptWriter&)> write; std::string text; std::string binary; } cases[] = {
		{ "int", [](CScriptWriter& w) { w.WriteInt(KEYWORD_SIZE, 5); }, "size=5\n",
		  Bytes({ 0x2E, 0, 0x01, 0, 0x0C, 0, 5, 0, 0, 0 }) },
		{ "bool", [](CScriptWriter& w) { w.WriteBool(KEYWORD_HRE, true); w.WriteBool(KEYWORD_HRE, false); }, "hre=yes\nhre=no\n",
		  Bytes({ 0xF8, 0x01, 1, 0, 0x0E, 0, 1, 0xF8, 0x01, 1, 0, 0x0E, 0, 0 }) },
		{ "fixed point", [](CScriptWriter& w) { w.WriteFixedPoint(KEYWORD_MORALE, CFixedPoint::FromRaw(1500)); }, "morale=1.500\n",
		  Bytes({ 0x4F, 0x02, 1, 0, 0x0C, 0, 0xDC, 0x05, 0, 0 }) },
		{ "negative fixed point", [](CScriptWriter& w) { w.WriteFixedPoint(KEYWORD_MORALE, CFixedPoint::FromRaw(-250)); }, "morale=-0.250\n",
		  Bytes({ 0x4F, 0x02, 1, 0, 0x0C, 0, 0x06, 0xFF, 0xFF, 0xFF }) },
		{ "string", [](CScriptWriter& w) { w.WriteString(KEYWORD_NAME, "New York"); }, "name=\"New York\"\n",
		  Bytes({ 0x1A, 0, 1, 0, 0x0F, 0, 8, 0 }) + "New York" },
		{ "unsigned", [](CScriptWriter& w) { w.WriteUnsigned(KEYWORD_ID, 4000000000u); }, "id=4000000000\n",
		  Bytes({ 0x0B, 0, 1, 0, 0x14, 0, 0x00, 0x28, 0x6B, 0xEE }) },
		{ "float", [](CScriptWriter& w) { w.WriteFloat(KEYWORD_SCALE, 1.5f); }, "scale=1.500000\n",
		  Bytes({ 0x5C, 0, 1, 0, 0x0D, 0, 0, 0, 0xC0, 0x3F }) },
		{ "keyword value", [](CScriptWriter& w) { w.WriteKeywordValue(KEYWORD_TYPE, KEYWORD_ARMY); }, "type=army\n",
		  Bytes({ 0xD9, 0, 1, 0, 0x47, 0x02 }) },
		{ "long float", [](CScriptWriter& w) { w.WriteTokenValue(CToken(TOKEN_LONG_FLOAT, "49152")); }, "1.50000",
		  Bytes({ 0x8F, 0x01, 0x00, 0xC0, 0, 0, 0, 0, 0, 0 }) },
		{ "negative long float", [](CScriptWriter& w) { w.WriteTokenValue(CToken(TOKEN_LONG_FLOAT, "-16384")); }, "-0.50000",
		  Bytes({ 0x8F, 0x01, 0x00, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }) },
		{ "id", [](CScriptWriter& w) { w.WriteId(KEYWORD_LEADER, CIdPair(4713, 5)); }, "leader=\n{\nid=5\ntype=4713\n}\n",
		  Bytes({ 0x61, 0x02, 1, 0, 3, 0, 0x0B, 0, 1, 0, 0x14, 0, 5, 0, 0, 0, 0xD9, 0, 1, 0, 0x14, 0, 0x69, 0x12, 0, 0, 4, 0 }) },
		{ "size", [](CScriptWriter& w) { w.WriteSize(3, 4); }, "size=\n{\nx=3\ny=4\n}\n\n",
		  Bytes({ 0x2E, 0, 1, 0, 3, 0, 0x1F, 0, 1, 0, 0x0C, 0, 3, 0, 0, 0, 0x20, 0, 1, 0, 0x0C, 0, 4, 0, 0, 0, 4, 0 }) },
		{ "inline list", [](CScriptWriter& w) { w.WriteIntList(KEYWORD_PROVINCES, { 1, 2, 3 }, true); }, "provinces={ 1 2 3 }\n",
		  Bytes({ 0xDC, 0x01, 1, 0, 3, 0, 0x0C, 0, 1, 0, 0, 0, 0x0C, 0, 2, 0, 0, 0, 0x0C, 0, 3, 0, 0, 0, 4, 0 }) },
		{ "empty list", [](CScriptWriter& w) { w.WriteIntList(KEYWORD_PROVINCES, {}, false); w.WriteStringList(KEYWORD_FLAGS, {}, false); }, "", "" },
		{ "top level", [](CScriptWriter& w) { w.WriteTopLevel(COneMember()); }, "strength=1\n}\n",
		  Bytes({ 0x50, 0x02, 1, 0, 0x0C, 0, 1, 0, 0, 0, 4, 0 }) },
		{ "empty object", [](CScriptWriter& w) { w.WriteObject(KEYWORD_LEADER, CNoMembers()); }, "leader=\n{\n}\n",
		  Bytes({ 0x61, 0x02, 1, 0, 3, 0, 4, 0 }) },
		{ "empty top level", [](CScriptWriter& w) { w.WriteTopLevel(CNoMembers()); }, "}\n", Bytes({ 4, 0 }) },
		{ "tokens by number", [](CScriptWriter& w) { w.WriteToken(TOKEN_OPEN_BRACE); w.WriteToken(TOKEN_NEWLINE); w.WriteToken(TOKEN_TAB);
			// Newline, tab and space shape only the text: the binary stream holds just the two
			// braces and the keyword, six bytes.
			w.WriteToken(TOKEN_SPACE); w.WriteToken(KEYWORD_ARMY); w.WriteToken(TOKEN_CLOSE_BRACE); }, "{\n\t army}",
		  Bytes({ 3, 0, 0x47, 0x02, 4, 0 }) },
		{ "named", [](CScriptWriter& w) { w.WriteNamedFixedPoint("my key", CFixedPoint(2)); }, "\"my key\"=2.000\n",
		  Bytes({ 0x0F, 0, 6, 0 }) + "my key" + Bytes({ 1, 0, 0x0C, 0, 0xD0, 0x07, 0, 0 }) },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Written(false, c.write), c.text) << c.name;
		EXPECT_EQ(Written(true, c.write), c.binary) << c.name;
	}
}

TEST(ScriptWriter, IndentsByDepthAndWritesBlockListsAfterTheOpeningLine)
{
	EXPECT_EQ(Written(false, [](CScriptWriter& w) { w.WriteIntList(KEYWORD_PROVINCES, { 1, 2, 3 }, false); }, 1),
	          "provinces=\n{\n1 2 3 }\n");
	// From depth 1 on, a depth of n gives n - 1 tabs, so at depth 2 the key and braces get one tab
	// and the member, one level deeper, gets two.
	EXPECT_EQ(Written(false, [](CScriptWriter& w) { w.WriteObject(KEYWORD_LEADER, COneMember()); }, 2),
	          "\tleader=\n\t{\n\t\tstrength=1\n\t}\n");
	// An empty word has to be quoted, as it would otherwise leave no trace between the spaces, and
	// an unquoted pair of words would read as two items.
	EXPECT_EQ(Written(false, [](CScriptWriter& w) { w.WriteStringList(KEYWORD_FLAGS, { "a", "two words", "" }, false); }, 1),
	          "flags=\n{\na \"two words\" \"\" }\n");
}

TEST(ScriptWriter, WritesPlainWordsBareAndQuotesTheRest)
{
	// A quote inside a quoted word is doubled, so the sixth case ends in three quotes: two for the
	// inner one and one that closes the word. The byte 0xE9 lies outside ASCII and still counts as
	// plain.
	const struct { const char* text; const char* word; } cases[] = {
		{ "abc", "abc" }, { "1.5", "1.5" }, { "", "\"\"" }, { "a b", "\"a b\"" }, { "a=b", "\"a=b\"" },
		{ "say \"hi\"", "\"say \"\"hi\"\"\"" }, { "#x", "\"#x\"" }, { "x}", "\"x}\"" }, { "caf\xE9", "caf\xE9" },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CScriptWriter::ToTextWord(c.text), c.word) << c.text;
		EXPECT_EQ(Written(false, [&](CScriptWriter& w) { w.WriteStringList(KEYWORD_FLAGS, { c.text }, true); }),
			std::string("flags={ ") + c.word + " }\n") << c.text;
		EXPECT_EQ(Written(false, [&](CScriptWriter& w) { w.WriteQuotedString(c.text); }), CScriptWriter::Quote(c.text)) << c.text;
	}
}

// The text of a fixed-point value is the value's own script text, at the ends of its range too.
TEST(ScriptWriter, WritesFixedPointsAsTheirScriptText)
{
	// Raws from -999 to -1 have a whole part of zero, which carries no sign, so the minus must
	// come from the raw value itself. The lowest int is written as a subtraction because
	// 2147483648 does not fit an int.
	const int raws[] = { 0, 1, -1, 999, -999, 1000, -1000, 1001, -1001, 12500, -250, 2147483647, -2147483647 - 1 };
	for (int raw : raws)
	{
		const CFixedPoint value = CFixedPoint::FromRaw(raw);
		EXPECT_EQ(Written(false, [&](CScriptWriter& w) { w.WriteFixedPoint(KEYWORD_MORALE, value); }),
			"morale=" + value.ToScriptString() + "\n") << raw;
	}
}

// The text form gathers in the writer, yet whenever a call returns the file holds all of it, also for an object
// far larger than the writer gathers at once; inside an object's write the file is whole when asked for.
TEST(ScriptWriter, TheFileHoldsEverythingWrittenWhenACallReturns)
{
	class CLongObject : public CPersistent
	{
	public:
		void WriteMembers(CScriptWriter& writer) const override
		{
			for (int i = 0; i < 20000; ++i)
				writer.WriteInt(KEYWORD_STRENGTH, i);
			// Asking for the file must bring the gathered text into it first, or the length would
			// lack what the writer still holds.
			sizeInside = writer.GetFile()->GetLength();
			// One more statement after that checks that gathering goes on from there with nothing
			// lost or written twice.
			writer.WriteInt(KEYWORD_STRENGTH, 1);
		}
		mutable std::int32_t sizeInside = 0;
	};
	CByteBuffer bytes;
	CMemoryFile file(&bytes, true, FILE_TEXT, false);
	CScriptWriter writer(&file, false);
	writer.WriteInt(KEYWORD_SIZE, 5);
	// The seven characters of the statement and its newline are there while the writer still
	// lives, with no flush or close call.
	EXPECT_EQ(bytes.GetSize(), 7u);
	const CLongObject object;
	writer.WriteObject(KEYWORD_LEADER, object);
	std::string expected = "size=5\nleader=\n{\n";
	for (int i = 0; i < 20000; ++i)
		expected += "strength=" + std::to_string(i) + "\n";
	// Compared before the last statement is added: 17 bytes of opening text and 288890 of numbered
	// statements make 288907.
	EXPECT_EQ(object.sizeInside, static_cast<std::int32_t>(expected.size()));
	expected += "strength=1\n}\n";
	EXPECT_EQ(std::string(bytes.GetData(), bytes.GetData() + bytes.GetSize()), expected);
}

// The binary form gives "long_float" and the long value kind one number: a long value read where a key
// stands is that keyword, and it writes back as the keyword in both forms.
TEST(ScriptWriter, LongFloatKeyWritesAndReadsBackAsItsKeyword)
{
	// After the number 0x018F stand the eight bytes of a long value, which the reader has to pass
	// over to find the equals sign and the int 5.
	const std::string read = Bytes({ 0x8F, 0x01, 0x00, 0xC0, 0, 0, 0, 0, 0, 0, 1, 0, 0x0C, 0, 5, 0, 0, 0 });
	auto reader = ScriptReaderOver(read, true);
	ASSERT_TRUE(reader->ReadStatement());
	const int key = reader->GetKey().type;
	ASSERT_EQ(key, KEYWORD_LONG_FLOAT);
	int value = 0;
	ASSERT_TRUE(reader->ReadInt(value));

	for (bool binary : { false, true })
	{
		const std::string written = Written(binary, [&](CScriptWriter& w) { w.WriteInt(key, value); });
		if (!binary)
		{
			EXPECT_EQ(written, "long_float=5\n");
		}
		// The binary bytes are not compared; what counts is that the reader gets the same key and
		// value back.
		auto again = ScriptReaderOver(written, binary);
		ASSERT_TRUE(again->ReadStatement()) << binary;
		EXPECT_EQ(again->GetKey().type, KEYWORD_LONG_FLOAT) << binary;
		int reread = 0;
		EXPECT_TRUE(again->ReadInt(reread));
		EXPECT_EQ(reread, 5) << binary;
	}
	EXPECT_EQ(Written(false, [](CScriptWriter& w) { w.WriteKeywordValue(KEYWORD_TYPE, KEYWORD_LONG_FLOAT); }),
		"type=long_float\n");
}
