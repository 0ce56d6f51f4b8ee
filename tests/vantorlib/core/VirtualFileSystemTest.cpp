/*
 * Runs the virtual file system against real temporary folders and a real 7z archive. A fixture
 * builds a program folder and a user folder for each test, and the tests mount them and then
 * compare what the file system reports with what is on disk. Reads search several places in order,
 * while writes, deletes and renames act on the user folder only. The library keeps global state,
 * so mounting has to follow the preparation of the folders and each test shuts it down.
 */
#include <gtest/gtest.h>

#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LogRecorder.h"
#include "TempDir.h"
#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/LogChannels.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

namespace
{
// Opens in binary mode so that the bytes come back as they are stored, without any newline
// handling.
std::string ReadWhole(const std::string& name)
{
	CVfsFile file(name, FILE_BINARY, false, "r");
	CByteBuffer bytes;
	file.ReadAll(bytes);
	return std::string(bytes.GetBytes().begin(), bytes.GetBytes().end());
}

// A program folder as the working folder, a packed archive in it and a user folder under XDG_DATA_HOME,
// mounted as the program mounts them.
class VirtualFileSystemTest : public ::testing::Test
{
protected:
	// Both the working folder and XDG_DATA_HOME must be in place before MountAll, because the
	// program folder and the user folder are found through them.
	void SetUp() override
	{
		m_PreviousFolder = std::filesystem::current_path();
		std::filesystem::current_path(m_Program.Path());
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		m_UserFolder = m_Home.Str() + "/Kestrun/Probe";
	}

	// Shuts the library down so that the next test begins unstarted, which
	// UseBeforeStartThrowsTheFileException asserts, then leaves the temporary folder.
	void TearDown() override
	{
		PHYSFS_deinit();
		std::filesystem::current_path(m_PreviousFolder);
	}

	// Packs the files of a staging folder into vrn.7z in the program folder.
	void MakeArchive(const std::vector<std::pair<std::string, std::string>>& files)
	{
		CTempDir staging;
		for (const auto& [name, bytes] : files)
			staging.WriteFile(name, bytes);
		// Packing from inside the staging folder stores names relative to it, such as
		// common/both.txt, so they line up with the names in the other folders. The 7z command
		// must be installed.
		std::string command = "cd '" + staging.Str() + "' && 7z a -bd -y '" + m_Program.Str() + "/vrn.7z' . > /dev/null";
		// A failure here returns from this helper only; the calling test is marked as failed but
		// goes on.
		ASSERT_EQ(std::system(command.c_str()), 0);
	}

	// Init has to come before Mount. The archive is named even in tests that never call
	// MakeArchive, so a missing one must not stop the mounting.
	void MountAll()
	{
		const char* archives[] = {"vrn.7z"};
		ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
		CVirtualFileSystem::Mount(archives, 1, "Probe", true, true);
	}

	// Matches part of a line, so callers need not know the text around it, but the channel must be
	// the same.
	bool Logged(std::uint32_t channel, const std::string& text) const
	{
		for (const CLogRecorder::SLine& line : m_Log->m_Lines)
		{
			if (line.m_Channel == channel && line.m_Text.find(text) != std::string::npos)
				return true;
		}
		return false;
	}

	CTempDir m_Home;
	CTempDir m_Program;
	std::string m_UserFolder;
	CLogRecorderGuard m_Log;
	std::filesystem::path m_PreviousFolder;
};
}

TEST_F(VirtualFileSystemTest, SearchesUserFolderThenArchiveThenProgramFolder)
{
	MakeArchive({{"common/both.txt", "archive"}, {"common/packed.txt", "archive"}});
	m_Program.WriteFile("common/both.txt", "program");
	m_Program.WriteFile("common/packed.txt", "program");
	m_Program.WriteFile("common/loose.txt", "program");
	MountAll();
	// Written after mounting on purpose: a file that appears later in the user folder must still
	// win over the archive and the program folder.
	m_Home.WriteFile("Kestrun/Probe/common/both.txt", "user");

	EXPECT_EQ(ReadWhole("common/both.txt"), "user");
	EXPECT_EQ(ReadWhole("common/packed.txt"), "archive");
	EXPECT_EQ(ReadWhole("common/loose.txt"), "program");
	// A backslash in a name works as a folder separator.
	EXPECT_EQ(ReadWhole("common\\packed.txt"), "archive");
	EXPECT_EQ(CVfsFile("common/both.txt", FILE_TEXT, false, "r").GetRealDir(), m_UserFolder);

	const std::vector<std::string>& searchPath = CVirtualFileSystem::GetSearchPath();
	// Guards the indexed reads below.
	ASSERT_EQ(searchPath.size(), 3u);
	EXPECT_EQ(searchPath[0], m_UserFolder);
	EXPECT_EQ(std::filesystem::path(searchPath[1]).filename(), "vrn.7z");
}

TEST_F(VirtualFileSystemTest, WritesLandInTheUserFolder)
{
	MountAll();
	{
		// The folders "save games/deep" do not exist yet, so opening for writing has to create
		// them. The block ends the life of both files before their contents are used again.
		CVfsFile text("save games/deep/game.vrn", FILE_TEXT, true, "w");
		text.WriteString("a\nb");
		CVfsFile binary("save games/raw.bin", FILE_BINARY, true, "w");
		binary.WriteString("a\nb");
		binary.WriteLong(0x01020304);
	}
	{
		CVfsFile append("save games/raw.bin", FILE_BINARY, true, "a+");
		append.WriteByte('z');
	}
	// Text mode turns "\n" into "\r\n" on writing; binary mode below leaves it alone.
	EXPECT_EQ(m_Home.ReadFile("Kestrun/Probe/save games/deep/game.vrn"), "a\r\nb");
	// WriteLong stores the low byte first, so 0x01020304 becomes 04 03 02 01. With three
	// characters before it and the appended 'z' that makes 8 bytes, and the length is given
	// explicitly.
	EXPECT_EQ(m_Home.ReadFile("Kestrun/Probe/save games/raw.bin"), std::string("a\nb\x04\x03\x02\x01z", 8));
	EXPECT_FALSE(std::filesystem::exists(m_Program.Path() / "save games"));

	EXPECT_GT(CVirtualFileSystem::GetLastModTime("save games/raw.bin"), 0);
	EXPECT_NE(CVirtualFileSystem::Delete("save games/raw.bin"), 0);
	EXPECT_FALSE(std::filesystem::exists(m_UserFolder + "/save games/raw.bin"));
	// A missing file has the time -1, which sets it apart from any real time.
	EXPECT_EQ(CVirtualFileSystem::GetLastModTime("save games/raw.bin"), -1);
}

TEST_F(VirtualFileSystemTest, ReadsToTheEndAndRewinds)
{
	// a byte 0xFF is a character like any other, not the end of the file
	m_Program.WriteFile("abc.txt", "a\n\xFF" "b");
	MountAll();
	CVfsFile file("abc.txt", FILE_TEXT, false, "r");
	EXPECT_EQ(file.GetLength(), 4);
	std::string read;
	// The state is tested after each read, because only a read past the last byte ends it.
	// Comparing the character with -1 would stop at 0xFF where char is signed.
	for (char c = file.ReadChar(); file.IsGood(); c = file.ReadChar())
		read += c;
	EXPECT_EQ(read, "a\n\xFF" "b");
	// Lines count from 1, and one newline was read.
	EXPECT_EQ(file.GetLine(), 2);
	EXPECT_TRUE(file.Rewind());
	// Rewinding must also clear the end state left by the loop above.
	EXPECT_TRUE(file.IsGood());
	char bytes[4];
	EXPECT_TRUE(file.Read(bytes, 3));
	// Two of the four bytes remain after position 2, so asking for three throws instead of giving
	// a short result.
	EXPECT_TRUE(file.Seek(2));
	EXPECT_THROW(file.Read(bytes, 3), CFileException);
}

TEST_F(VirtualFileSystemTest, ListsFilesBySuffixCaseSensitively)
{
	m_Program.WriteFile("localisation/text.csv", "");
	m_Program.WriteFile("localisation/TEXT.CSV", "");
	m_Program.WriteFile("localisation/csv", "");
	m_Program.WriteFile("localisation/old.csv/inner.txt", "");
	m_Program.WriteFile("localisation/caf\xE9.csv", "");
	m_Program.WriteFile("localisation/menu_text.csv", "");
	m_Program.WriteFile("localisation/na\xEFve/inner.txt", "");
	MountAll();

	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles("localisation", files, ".csv", nullptr);
	// The order of the listing is not part of what is checked, so the names are sorted first.
	std::sort(files.begin(), files.end());
	// "TEXT.CSV" differs in case, "csv" lacks the dot and old.csv is a folder, so none of them
	// appears. The name with the accented byte is left out and logged.
	EXPECT_EQ(files, (std::vector<std::string>{"menu_text.csv", "text.csv"}));
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "Invalid filename found: caf\xE9.csv"));

	// The last argument narrows the listing further. The vector still holds two names from the
	// first call, so this also shows that it is replaced, not added to.
	CVirtualFileSystem::GetFiles("localisation", files, ".csv", "menu");
	EXPECT_EQ(files, (std::vector<std::string>{"menu_text.csv"}));

	CVirtualFileSystem::GetFolders("localisation", files);
	EXPECT_EQ(files, (std::vector<std::string>{"old.csv"}));
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "Invalid directoryname found: na\xEFve"));
}

TEST_F(VirtualFileSystemTest, MissingFileThrowsAndLogs)
{
	MountAll();
	try
	{
		CVfsFile file("common/missing.txt", FILE_TEXT, false, "r");
		FAIL() << "opened a missing file";
	}
	catch (const CFileException& exception)
	{
		EXPECT_EQ(exception.GetDescription(), "Could not open file: common/missing.txt");
	}
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "Could not open file: common/missing.txt"));
	// A null or empty name counts as a file that does not exist and raises no exception.
	EXPECT_FALSE(CVirtualFileSystem::FileExists(nullptr));
	EXPECT_FALSE(CVirtualFileSystem::FileExists(""));
	EXPECT_FALSE(CVirtualFileSystem::FileExists("common/missing.txt"));
}

// Every use before the file system is started is refused with the file exception, never left to the
// file library, which has no state to work on yet.
TEST_F(VirtualFileSystemTest, UseBeforeStartThrowsTheFileException)
{
	ASSERT_FALSE(CVirtualFileSystem::IsStarted());
	std::vector<std::string> names;
	// Pairs the end of the expected message with the call that must cause it.
	const std::pair<const char*, std::function<void()>> uses[] = {
		{"open common/defines.lua", [] { CVfsFile file("common/defines.lua", FILE_TEXT, false, "r"); }},
		{"open settings.txt", [] { CVfsFile file("settings.txt", FILE_TEXT, true, "w"); }},
		{"look for map/default.map", [] { CVirtualFileSystem::FileExists("map/default.map"); }},
		{"list the folder localisation", [&names] { CVirtualFileSystem::GetFiles("localisation", names, ".csv", nullptr); }},
		{"list the folder mod", [&names] { CVirtualFileSystem::GetFolders("mod", names); }},
		{"mount the data folders", [] { CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true); }},
		{"delete a.txt", [] { CVirtualFileSystem::Delete("a.txt"); }},
		{"rename a.txt", [] { CVirtualFileSystem::Rename("a.txt", "b.txt"); }},
		{"read the time of a.txt", [] { CVirtualFileSystem::GetLastModTime("a.txt"); }},
		{"create the folders of logs/game.log", [] { CVirtualFileSystem::CreateFolders("logs/game.log"); }},
	};
	for (const auto& [use, call] : uses)
	{
		try
		{
			call();
			// Records the failure and carries on, so one use that does not throw does not hide the
			// others.
			ADD_FAILURE() << use << " did not throw";
		}
		catch (const CFileException& exception)
		{
			EXPECT_EQ(exception.GetDescription(), std::string("The file system is not started yet: cannot ") + use);
		}
	}
	MountAll();
	EXPECT_TRUE(CVirtualFileSystem::IsStarted());
}

TEST_F(VirtualFileSystemTest, LogFileWithoutWriteFolderThrowsSilently)
{
	// Without the two names the file system starts but has no folder to write to.
	ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, nullptr));
	EXPECT_THROW(CVfsFile("logs/game.log", FILE_TEXT, true, "w"), CFileException);
	// Unlike the missing file above, this failure is reported by the exception alone and leaves no
	// log line.
	EXPECT_TRUE(m_Log->m_Lines.empty());
}

TEST_F(VirtualFileSystemTest, ChecksumFoldsTwoSums)
{
	m_Program.WriteFile("abc.txt", "abc");
	m_Program.WriteFile("empty.txt", "");
	MountAll();
	// The high half is the sum of the bytes, 97 + 98 + 99 = 294. The low half adds up the running
	// sums, 97 + 195 + 294 = 586. An argument of -1 covers the whole file, and 1 only its first
	// byte.
	EXPECT_EQ(CVfsFile("abc.txt", FILE_BINARY, false, "r").GetChecksum(-1), (294u << 16) | 586u);
	EXPECT_EQ(CVfsFile("abc.txt", FILE_BINARY, false, "r").GetChecksum(1), (97u << 16) | 97u);
	EXPECT_EQ(CVfsFile("empty.txt", FILE_BINARY, false, "r").GetChecksum(-1), 0u);
}

TEST_F(VirtualFileSystemTest, RefusesNamesThatLeaveTheTree)
{
	m_Home.WriteFile("outside.txt", "secret");
	MountAll();
	// Covers parent steps at the start and in the middle, with either slash, as well as absolute
	// paths, a drive letter and a leading "./".
	const char* names[] = {"../outside.txt", "common/../../outside.txt", "..\\outside.txt", "/etc/passwd",
		"c:/windows/win.ini", "./common.txt"};
	for (const char* name : names)
	{
		// Cleared for each name, so that a "refused" line from the previous one cannot satisfy the
		// check.
		m_Log->m_Lines.clear();
		try
		{
			CVfsFile file(name, FILE_TEXT, true, "w");
			ADD_FAILURE() << "opened " << name;
		}
		catch (const CFileException& exception)
		{
			EXPECT_NE(exception.GetDescription().find("refused"), std::string::npos) << name;
		}
		EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "refused")) << name;
		EXPECT_THROW(CVfsFile(name, FILE_TEXT, false, "r"), CFileException) << name;
		EXPECT_FALSE(CVirtualFileSystem::FileExists(name)) << name;
		EXPECT_EQ(CVirtualFileSystem::Delete(name), 0) << name;
	}
	EXPECT_EQ(m_Home.ReadFile("outside.txt"), "secret");
}

TEST_F(VirtualFileSystemTest, RenamesOnlyInsideTheUserFolder)
{
	m_Program.WriteFile("save games/shipped.vrn", "program");
	MountAll();
	{
		// The unnamed file object is destroyed at the end of the statement, so the file is closed
		// before it is renamed.
		CVfsFile("save games/a.vrn", FILE_TEXT, true, "w").WriteString("saved");
	}
	CVirtualFileSystem::Rename("save games/a.vrn", "save games/b.vrn");
	EXPECT_EQ(m_Home.ReadFile("Kestrun/Probe/save games/b.vrn"), "saved");

	// a new name with more parts than the old one would climb out of the user folder
	CVirtualFileSystem::Rename("save games/b.vrn", "Kestrun/x/c.vrn");
	CVirtualFileSystem::Rename("save games/b.vrn", "../c.vrn");
	// Both renames must leave the file under its old name.
	EXPECT_TRUE(std::filesystem::exists(m_UserFolder + "/save games/b.vrn"));

	// This file exists only in the program folder. It can be read through the search path, but
	// renaming must not move it.
	CVirtualFileSystem::Rename("save games/shipped.vrn", "save games/moved.vrn");
	EXPECT_TRUE(std::filesystem::exists(m_Program.Path() / "save games/shipped.vrn"));
}
