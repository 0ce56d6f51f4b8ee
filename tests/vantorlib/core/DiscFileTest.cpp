/*
 * Checks files written to and read from disc: the bytes each mode leaves, the folders made on
 * opening, the error text of a failed open, and reading through a buffer. Writers are closed by
 * leaving their scope before the result is read back. One test also covers the checksum type
 * nested in the file class.
 */
#include "core/DiscFile.h"

#include "core/BufferedDiscFile.h"
#include "core/FileException.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The inner scope destroys the file first, so that what it wrote is on disc when it is read back.
std::string WriteThrough(const CTempDir& dir, EFileMode mode, const std::string& text)
{
	{
		CDiscFile file(dir.Str() + "/out.txt", mode, "");
		file.WriteString(text);
	}
	return dir.ReadFile("out.txt");
}
}

TEST(DiscFile, ModesDecideTheBytesOnDisc)
{
	CTempDir dir;
	EXPECT_EQ(WriteThrough(dir, FILE_TEXT, "a\nb"), "a\r\nb");
	EXPECT_EQ(WriteThrough(dir, FILE_BINARY, "a\nb"), "a\nb");
	// After the two leading bytes each character takes two, the low one first, and the newline
	// gains no carriage return. 0xE9 is widened with its sign, hence the 0xFF after it: 2 + 3 * 2
	// = 8 bytes.
	EXPECT_EQ(WriteThrough(dir, FILE_UTF16, "a\n\xE9"), std::string("\xFE\xFF" "a\0\n\0\xE9\xFF", 8));
}

TEST(DiscFile, WritesValuesAndTruncatesAnExistingFile)
{
	CTempDir dir;
	dir.WriteFile("out.bin", "old contents");
	{
		CDiscFile file(dir.Str() + "/out.bin", FILE_BINARY, "");
		file.WriteLong(0x01020304);
		file.WriteByte('x');
		file.Write("yz", 2);
		// 4 bytes for the long, 1 and 2 more: 7, with nothing left of the old contents.
		EXPECT_EQ(file.GetLength(), 7);
		EXPECT_TRUE(file.Flush());
	}
	EXPECT_EQ(dir.ReadFile("out.bin"), "\x04\x03\x02\x01xyz");
}

TEST(DiscFile, OpeningCreatesTheMissingFolders)
{
	CTempDir dir;
	// A backslash parts folders just as a slash does.
	CDiscFile file(dir.Str() + "/a/b\\c/out.txt", FILE_TEXT, "");
	EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a/b/c"));
}

TEST(DiscFile, CreatePathLeavesOutTheLastPart)
{
	CTempDir dir;
	CreatePath(dir.Str() + "/x/y/z");
	EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "x/y"));
	EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x/y/z"));
	// With a slash at the end the last part is empty, so z is now made as a folder too.
	CreatePath(dir.Str() + "/x/y/z/");
	EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "x/y/z"));
}

TEST(DiscFile, OpenFailuresNameTheFile)
{
	CTempDir dir;
	dir.WriteFile("plain", "");
	// A plain file stands where a folder is needed, so opening has to fail.
	const std::string blocked = dir.Str() + "/plain/out.txt";
	try
	{
		CDiscFile file(blocked, FILE_TEXT, "");
		FAIL() << "opened below a plain file";
	}
	catch (const CFileException& e)
	{
		EXPECT_EQ(e.GetDescription(), "Could not open file: " + blocked);
	}
	const std::string missing = dir.Str() + "/missing.txt";
	try
	{
		CBufferedDiscFile file(missing, FILE_TEXT, false, "");
		FAIL() << "opened a missing file";
	}
	catch (const CFileException& e)
	{
		EXPECT_EQ(e.GetDescription(), "Could not open file: " + missing);
	}
}

TEST(FileChecksum, FoldsBothSums)
{
	CFile::SChecksum sum;
	sum.Add(reinterpret_cast<const std::uint8_t*>("abc"), 3);
	EXPECT_EQ(sum.Value(), (294u << 16) | 586u);
	// 65535 stays 65535 rather than folding to 0.
	const std::string bytes(257, '\xFF');
	CFile::SChecksum folded;
	folded.Add(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
	EXPECT_EQ(folded.a, 65535u);
}

TEST(BufferedDiscFile, DeliversEveryByteAcrossRefills)
{
	CTempDir dir;
	// Empty, less than a buffer, exactly one buffer, and three bytes into a second filling.
	for (std::size_t size : {std::size_t(0), std::size_t(5), std::size_t(CBufferedDiscFile::kBufferSize), std::size_t(CBufferedDiscFile::kBufferSize + 3)})
	{
		std::string bytes(size, 'x');
		// As a char this byte equals the -1 that ReadChar gives at the end, so it must not be
		// mistaken for the end.
		if (size > 0)
			bytes.back() = '\xFF';
		dir.WriteFile("in.txt", bytes);
		CBufferedDiscFile file(dir.Str() + "/in.txt", FILE_BINARY, true, "");
		EXPECT_FALSE(file.IsBinary());
		EXPECT_FALSE(file.IsWrite());
		std::string read;
		// IsAtEnd turns true only after a read past the last byte, so it is asked after each read
		// and before the character is kept.
		for (char c = file.ReadChar(); !file.IsAtEnd(); c = file.ReadChar())
			read += c;
		EXPECT_EQ(read, bytes) << size;
		EXPECT_FALSE(file.IsGood()) << size;
		EXPECT_EQ(file.ReadChar(), -1);
	}
}
