/*
 * Covers the version record: its display text, comparison, writing and reading, and the sums it
 * builds from texts and files. Most tests start from Record, which fills in the two sums directly.
 * The file tests lay out a small folder tree and compare the sum of a directory with the sum of
 * the same contents fed in by hand, so they hold no fixed checksum numbers.
 */
#include "script/Version.h"

#include "core/Checksum.h"

#include "MountedProgramFolder.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace
{
	CVersion Record(const std::string& name, int32_t executable, int32_t data)
	{
		CVersion version(name);
		version.SetExecutable(executable);
		version.SetData(data);
		return version;
	}
}

TEST(Version, TextShowsFourLettersOfTheSum)
{
	// The letters follow from s = executable + data: s shifted right by 0, 4, 8 and 12 bits, each
	// modulo 26, with A for 0. For 668 + 667 = 1335 this gives 9, 83 % 26 = 5, 5 and 0, hence
	// JFFA. For a negative s the size of the remainder counts, so -1 gives BBBB. INT32_MAX + 1 is
	// expected to wrap to the lowest int.
	struct
	{
		int32_t executable;
		int32_t data;
		const char* text;
	} cases[] = {
		{668, 667, "Talvora (JFFA)"},
		{0, 0, "Talvora (AAAA)"},
		{12000, 345, "Talvora (VRWD)"},
		{-1, 0, "Talvora (BBBB)"},
		{INT32_MAX, 1, "Talvora (YIUY)"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Record("Talvora", c.executable, c.data).GetText(), c.text) << c.executable << " " << c.data;
}

TEST(Version, SameVersionIgnoresOnlyMinValue)
{
	const CVersion mine = Record("Talvora", 668, 667);
	EXPECT_TRUE(mine.IsSameVersion(Record("Talvora", 668, 667)));
	EXPECT_FALSE(mine.IsSameVersion(Record("Talvora", 669, 667)));
	EXPECT_FALSE(mine.IsSameVersion(Record("Talvora", 668, 666)));
	// Names must match to the letter: another case or a trailing space makes another version.
	EXPECT_FALSE(mine.IsSameVersion(Record("talvora", 668, 667)));
	EXPECT_FALSE(mine.IsSameVersion(Record("Talvora ", 668, 667)));

	CVersion withMinimum = Record("Talvora", 668, 667);
	withMinimum.Read(*ScriptReaderOver("minValue = 1.5", false));
	EXPECT_EQ(withMinimum.GetMinValue().GetRaw(), 1500);
	EXPECT_TRUE(mine.IsSameVersion(withMinimum));
}

TEST(Version, WritesAndReadsItsRecord)
{
	CMemoryWriter text(false);
	// The record has no minValue set, and the expected text has no line for it. The top-level form
	// ends with a closing brace but has no opening one.
	text.Writer().WriteTopLevel(Record("Talvora", 668, -5));
	EXPECT_EQ(text.Bytes(), "executable=668\ndata=-5\nname=\"Talvora\"\n}\n");

	for (bool binary : {false, true})
	{
		CVersion written = Record("Talvora", 668, -5);
		written.Read(*ScriptReaderOver("minValue = 0.25", false));
		CMemoryWriter memory(binary);
		memory.Writer().WriteTopLevel(written);

		// The empty name differs from the written one, so the comparison below succeeds only if
		// the name came back from the bytes. minValue needs its own check because IsSameVersion
		// ignores it.
		CVersion read("");
		read.Read(*ScriptReaderOver(memory.Bytes(), binary));
		EXPECT_TRUE(read.IsSameVersion(written)) << "binary " << binary;
		EXPECT_EQ(read.GetMinValue().GetRaw(), 250) << "binary " << binary;
	}
}

TEST(Version, MalformedNumbersKeepTheEarlierValues)
{
	// The log is captured before the read so that the complaint about "abc" is counted. The hex
	// number is well formed and adds no second entry.
	CCapturedLog log;
	CVersion version = Record("Talvora", 668, 667);
	version.Read(*ScriptReaderOver("executable = abc\ndata = 0x10\n", false));
	EXPECT_EQ(version.GetExecutable(), 668);
	EXPECT_EQ(version.GetData(), 16);
	EXPECT_EQ(log.CountOn(4096), 1u);
}

TEST(Version, TextSumsTakeCharactersSigned)
{
	// Both halves start at 0. For each character, a grows by the signed character and b by the new
	// a, and the sum is a shifted left by 16, or-ed with b. For "\x80\x01", a goes -128, -127 and
	// b goes -128, -255. As 32 bits, -255 is 0xFFFFFF01, so its sign bits cover a completely.
	const struct
	{
		std::string text;
		uint32_t sum;
	} cases[] = {
		{"", 0u},
		{"RANDOMLOG", GetTextChecksum("RANDOMLOG")},
		// 0x90 is -112: a falls to -47, b to 18; the negative a fills the high half.
		{"A\x90", 4291887122u},
		{"\xFF", 0xFFFFFFFFu},
		{"\x80\x01", (static_cast<uint32_t>(-127) << 16) | static_cast<uint32_t>(-255)},
		// 257 characters 0xFF: a = -257, b = -33153, whose sign bits fill the high half too.
		{std::string(257, '\xFF'), 4294934143u},
	};
	for (const auto& entry : cases)
	{
		CVersion version("");
		version.AddText(entry.text);
		EXPECT_EQ(static_cast<uint32_t>(version.GetData()), entry.sum) << entry.text.size() << " characters";
	}
	// A file's bytes sum unsigned: the same characters give another value there.
	CVersion bytes("");
	bytes.AddBytes("A\x90");
	EXPECT_EQ(static_cast<uint32_t>(bytes.GetData()), GetTextChecksum("A\x90"));
}

class VersionFiles : public CMountedProgramFolderTest
{
protected:
	void SetUp() override
	{
		// Each file tests one rule: b.log has the wrong ending, and the two files under .svn have
		// the right ending, so only the skipping of that folder keeps them out, at the top and one
		// level down.
		m_Program.WriteFile("common/a.txt", "alpha");
		m_Program.WriteFile("common/b.log", "not summed");
		m_Program.WriteFile("common/sub/c.txt", "gamma");
		m_Program.WriteFile("common/.svn/d.txt", "hidden");
		m_Program.WriteFile("common/sub/.svn/e.txt", "hidden");
		// This override replaces the base SetUp, which therefore has to be called here.
		CMountedProgramFolderTest::SetUp();
	}

	static int32_t Sum(std::initializer_list<const char*> texts)
	{
		// Uses AddBytes, not AddText, because file contents are summed as unsigned bytes.
		CVersion version("");
		for (const char* text : texts)
			version.AddBytes(text);
		return version.GetData();
	}

};

TEST_F(VersionFiles, DirectorySumsItsFilesAndSkipsSvn)
{
	CVersion flat("Talvora");
	flat.AddDirectory("common", ".txt", false);
	EXPECT_EQ(flat.GetData(), Sum({"alpha"}));

	CVersion deep("Talvora");
	deep.AddDirectory("common", ".txt", true);
	EXPECT_EQ(deep.GetData(), Sum({"alpha", "gamma"}));

	CVersion file("Talvora");
	file.AddFile("common/sub/c.txt");
	// A missing file adds nothing, so the sum stays that of "gamma" alone.
	file.AddFile("common/missing.txt");
	EXPECT_EQ(file.GetData(), Sum({"gamma"}));
}

TEST_F(VersionFiles, OneChangedByteChangesTheSum)
{
	CVersion before("Talvora");
	before.AddDirectory("common", ".txt", true);
	// The new text has the same length, so only the contents can make the sums differ. A fresh
	// record then reads the folder again, and it must recurse, since the changed file lies in the
	// subfolder.
	m_Program.WriteFile("common/sub/c.txt", "gammb");
	CVersion after("Talvora");
	after.AddDirectory("common", ".txt", true);
	EXPECT_NE(before.GetData(), after.GetData());
}
