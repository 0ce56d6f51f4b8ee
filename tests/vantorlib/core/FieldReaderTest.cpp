/*
 * Checks how text is split into fields and integers, with memory standing in for a disc file. The
 * return value tells whether a separator, ';' or a line break, ended the field; at the end of the
 * file ReadField returns false but still delivers what it read.
 */
#include "core/FieldReader.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"

#include <gtest/gtest.h>

namespace
{
	CFieldReader ReaderOver(const std::string& text)
	{
		return CFieldReader(new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_BINARY, true));
	}
}

TEST(FieldReader, FieldsEndAtSeparatorsAndTheLastOneAtTheEndOfFile)
{
	CFieldReader reader = ReaderOver("a;b\n");
	std::string field;
	EXPECT_TRUE(reader.ReadField(field));
	EXPECT_EQ(field, "a");
	EXPECT_TRUE(reader.ReadField(field));
	EXPECT_EQ(field, "b");
	EXPECT_FALSE(reader.ReadField(field));
	// The end of the file adds a NUL to the field. The length is given because the literal "\0"
	// would make an empty string.
	EXPECT_EQ(field, std::string(1, '\0'));
}

TEST(FieldReader, ByteFFIsACharacterNotTheEnd)
{
	// As a signed char, 0xFF equals -1, the usual EOF value, so a reader comparing narrow
	// characters would stop after the x.
	CFieldReader reader = ReaderOver("x\xFFy;\xFF");
	std::string field;
	EXPECT_TRUE(reader.ReadField(field));
	EXPECT_EQ(field, "x\xFFy");
	EXPECT_FALSE(reader.ReadField(field));
	EXPECT_EQ(field, std::string("\xFF") + '\0');
}

TEST(FieldReader, IntegersByAtoiRules)
{
	CFieldReader reader = ReaderOver(" 12;-7x;abc;;+3\n");
	const int expected[] = {12, -7, 0, 0, 3};
	for (int value : expected)
	{
		int out = 99;
		EXPECT_TRUE(reader.ReadInt(out));
		EXPECT_EQ(out, value);
	}
	int out = 99;
	EXPECT_FALSE(reader.ReadInt(out));
	// A failed read leaves the caller's value alone.
	EXPECT_EQ(out, 99);
}

TEST(FieldReader, SkipsLines)
{
	CFieldReader reader = ReaderOver("province;red\n1;2\n3;4");
	EXPECT_TRUE(reader.SkipLines(0));
	EXPECT_TRUE(reader.SkipLines(2));
	int out = 0;
	EXPECT_TRUE(reader.ReadInt(out));
	EXPECT_EQ(out, 3);
	// ReadInt consumed "3;", and the remaining "4" has no line break to skip past.
	EXPECT_FALSE(reader.SkipLines(1));
}
