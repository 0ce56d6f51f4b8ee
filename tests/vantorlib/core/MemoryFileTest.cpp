/*
 * Exercises a file interface laid over a byte buffer: reading characters with line counting and
 * unget, block reads, appending writes and UTF-16 marks. A test fills a CByteBuffer, opens a
 * CMemoryFile on it for reading or writing and then compares the returned values, the position or
 * the buffer's bytes. Position, line number and end state belong to the file object, so the order
 * of calls within a test matters.
 */
#include "core/MemoryFile.h"

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "TestValues.h"

#include <gtest/gtest.h>

TEST(MemoryFile, EmptyBufferIsAtItsEnd)
{
	CByteBuffer buffer;
	CMemoryFile file(&buffer, false, FILE_TEXT, false);
	// With nothing left to read IsGood is false at once, while the end state is checked after a
	// ReadChar has failed.
	EXPECT_FALSE(file.IsGood());
	EXPECT_EQ(file.ReadChar(), -1);
	EXPECT_TRUE(file.IsAtEnd());
	EXPECT_EQ(file.GetLength(), 0);
	char c;
	EXPECT_FALSE(file.Read(&c, 1));
}

TEST(MemoryFile, CountsLinesWhenTheCharacterAfterALineFeedIsRead)
{
	CByteBuffer buffer = FromString("a\nb");
	CMemoryFile file(&buffer, false, FILE_TEXT, false);
	EXPECT_EQ(file.ReadChar(), 'a');
	EXPECT_EQ(file.GetLine(), 1);
	EXPECT_EQ(file.ReadChar(), '\n');
	EXPECT_EQ(file.GetLine(), 1);
	EXPECT_EQ(file.ReadChar(), 'b');
	EXPECT_EQ(file.GetLine(), 2);
}

TEST(MemoryFile, UngetDeliversTheLineFeedAgainAndCountsItAgain)
{
	CByteBuffer buffer = FromString("\nx");
	CMemoryFile file(&buffer, false, FILE_TEXT, false);
	EXPECT_EQ(file.ReadChar(), '\n');
	EXPECT_EQ(file.GetLine(), 1);
	// The next ReadChar repeats the last character. The line feed follows a line feed this time,
	// so the count goes from 1 to 2, and 'x' raises it to 3.
	file.SetUnget(true);
	EXPECT_EQ(file.ReadChar(), '\n');
	EXPECT_EQ(file.GetLine(), 2);
	EXPECT_EQ(file.ReadChar(), 'x');
	EXPECT_EQ(file.GetLine(), 3);
}

TEST(MemoryFile, ByteFFIsACharacterNotTheEnd)
{
	// The literal is split because 'a' is a hex digit and would otherwise join the escape.
	CByteBuffer buffer = FromString("\xFF" "a\xFF");
	CMemoryFile file(&buffer, false, FILE_TEXT, false);
	// Where char is signed, '\xFF' equals -1, the value returned at the end, so IsAtEnd has to
	// tell the two apart.
	EXPECT_EQ(file.ReadChar(), '\xFF');
	EXPECT_FALSE(file.IsAtEnd());
	EXPECT_EQ(file.ReadChar(), 'a');
	EXPECT_EQ(file.ReadChar(), '\xFF');
	// After the last byte nothing is left, but the end is not reported until a read fails.
	EXPECT_FALSE(file.IsGood());
	EXPECT_FALSE(file.IsAtEnd());
	EXPECT_EQ(file.ReadChar(), -1);
	EXPECT_TRUE(file.IsAtEnd());
	file.Rewind();
	EXPECT_FALSE(file.IsAtEnd());
	EXPECT_EQ(file.ReadChar(), '\xFF');
}

TEST(MemoryFile, ReadNeedsAllBytesAndKeepsThePositionOtherwise)
{
	CByteBuffer buffer = FromString("abc");
	CMemoryFile file(&buffer, false, FILE_BINARY, false);
	// Zero filling leaves a terminator behind the three bytes read, which the std::string below
	// relies on.
	char out[4] = {};
	EXPECT_FALSE(file.Read(out, 4));
	EXPECT_EQ(file.GetPosition(), 0);
	EXPECT_TRUE(file.Read(out, 3));
	EXPECT_EQ(std::string(out), "abc");
	EXPECT_TRUE(file.IsBinary());
}

TEST(MemoryFile, WritesAppendLowByteFirstWithoutLineEndTranslation)
{
	CByteBuffer buffer;
	CMemoryFile file(&buffer, true, FILE_TEXT, false);
	file.WriteString("a\nb");
	file.WriteLong(0x01020304);
	file.WriteByte('z');
	file.Write("12", 2);
	EXPECT_EQ(Bytes(buffer), std::string("a\nb\x04\x03\x02\x01z12"));
	EXPECT_EQ(file.GetPosition(), 10);
}

// An empty text has no bytes to point at and a memory file no put area: a put of nothing writes nothing (the
// sanitizer build checks that no null pointer reaches a copy).
TEST(MemoryFile, APutOfNoBytesWritesNothing)
{
	CByteBuffer buffer;
	CMemoryFile file(&buffer, true, FILE_TEXT, false);
	file.Put(nullptr, 0);
	file.Put("ab", 2);
	file.Put(nullptr, 0);
	EXPECT_EQ(Bytes(buffer), std::string("ab"));
	EXPECT_EQ(file.GetPosition(), 2);
}

TEST(MemoryFile, Utf16WritesAndSkipsTheByteOrderMark)
{
	CByteBuffer written;
	CMemoryFile writer(&written, true, FILE_UTF16, false);
	writer.WriteString("A\xE9");
	// The length is explicit because the text contains a zero byte, which would otherwise end it.
	EXPECT_EQ(Bytes(written), std::string("\xFE\xFF" "A\0\xE9\xFF", 6));

	CByteBuffer marked = FromString(std::string("\xFF\xFE" "A\0", 4));
	CMemoryFile reader(&marked, false, FILE_UTF16, false);
	EXPECT_TRUE(reader.IsWide());
	// The constructor has already consumed the two mark bytes.
	EXPECT_EQ(reader.GetPosition(), 2);
	EXPECT_EQ(reader.ReadChar(), 'A');
	EXPECT_EQ(reader.ReadChar(), -1);

	CByteBuffer unmarked = FromString(std::string("A\0", 2));
	CMemoryFile plain(&unmarked, false, FILE_UTF16, false);
	// Without a mark the file falls back to single bytes and starts at position 0.
	EXPECT_FALSE(plain.IsWide());
	EXPECT_EQ(plain.GetPosition(), 0);

	EXPECT_THROW(CMemoryFile(nullptr, false, FILE_UTF16, false), CFileException);
}

TEST(MemoryFile, ReadAllCopiesEveryByte)
{
	CByteBuffer buffer = FromString("data");
	CMemoryFile file(&buffer, false, FILE_BINARY, false);
	CByteBuffer target = FromString("old");
	// Gives the target a text as well, so the last check proves that ReadAll clears it.
	target.SetText("old text");
	EXPECT_TRUE(file.ReadAll(target));
	EXPECT_EQ(Bytes(target), "data");
	EXPECT_EQ(target.GetText(), "");
}

TEST(MemoryFile, DeletesOnlyABufferItOwns)
{
	// An owned buffer is freed by the file (the leak checker of a sanitizer build would report it otherwise).
	{
		CMemoryFile owner(new CByteBuffer(FromString("x")), false, FILE_BINARY, true);
	}
	// This buffer lives on the stack, so a file that deleted it would corrupt memory.
	CByteBuffer kept = FromString("y");
	{
		CMemoryFile user(&kept, false, FILE_BINARY, false);
	}
	EXPECT_EQ(Bytes(kept), "y");
}
