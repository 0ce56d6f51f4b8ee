/*
 * Checks script files on disc: a record written by its real path and read back by its path in the
 * mounted folder, the exact bytes of a binary file, and the exception for a missing one. Each
 * writer has its own block, so it is destroyed before its file is looked at.
 */
#include "SampleRecord.h"
#include "ScriptTestSupport.h"

#include "MountedProgramFolder.h"
#include "core/FileException.h"

#include <gtest/gtest.h>

namespace
{
	using ScriptFile = CMountedProgramFolderTest;
}

TEST_F(ScriptFile, WrittenDiscFileReadsBackThroughTheFileSystem)
{
	const CSampleRecord original = CSampleRecord::Filled();
	{
		CScriptWriter writer(m_Program.Str() + "/common/sample.txt", false, false, 0);
		writer.WriteTopLevel(original);
	}
	const std::string onDisc = m_Program.ReadFile("common/sample.txt");
	// Lines on disc end with a carriage return and a line feed.
	EXPECT_NE(onDisc.find("strength=-12\r\n"), std::string::npos);

	CScriptReader reader(new CTextLexer("common/sample.txt"), "common/sample.txt", true);
	EXPECT_EQ(reader.GetFileName(), "common/sample.txt");
	CSampleRecord copy;
	copy.Read(reader);
	EXPECT_TRUE(copy == original);
	EXPECT_EQ(copy.postReads, 1);
}

TEST_F(ScriptFile, BinaryDiscFileHoldsTheTokenForm)
{
	{
		CScriptWriter writer(m_Program.Str() + "/packet.bin", false, true, 0);
		EXPECT_TRUE(writer.IsBinary());
		writer.WriteInt(KEYWORD_SIZE, 5);
	}
	// The length is given because the bytes contain zeros, at the first of which the string would
	// otherwise end.
	EXPECT_EQ(m_Program.ReadFile("packet.bin"), std::string("\x2E\x00\x01\x00\x0C\x00\x05\x00\x00\x00", 10));
}

TEST_F(ScriptFile, MissingFileThrowsTheFileException)
{
	EXPECT_THROW(CTextLexer("common/missing.txt"), CFileException);
}
