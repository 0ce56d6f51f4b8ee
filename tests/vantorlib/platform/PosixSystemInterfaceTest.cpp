/*
 * The POSIX system services run here against temporary folders, the running process and a made-up
 * mount table. Listings are checked for order and filtering, file calls for their effect on disk,
 * and thread values for staying within their thread. One test installs the interface globally and
 * must destroy it again, while the others use a local object.
 */
#include "platform/PosixSystemInterface.h"

#include "core/Clock.h"
#include "core/SystemInformation.h"
#include "platform/PosixSystemInformation.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace
{
using Names = std::vector<std::string>;

void SetWriteTime(const CTempDir& dir, const std::string& name, long seconds)
{
	// Access and modification time are both set, in seconds since the epoch.
	const utimbuf times{seconds, seconds};
	::utime((dir.Path() / name).c_str(), &times);
}
}

TEST(PosixSystemInterface, ListsFoldersWithoutRegardToCase)
{
	CTempDir dir;
	for (const char* name : {"b", "A", "c", "a"})
		std::filesystem::create_directory(dir.Path() / name);
	dir.WriteFile("file", "");
	CPosixSystemInterface system;
	const Names folders = system.ListFolders(dir.Str());
	ASSERT_EQ(folders.size(), 4u);
	// Without regard to case \"A\" and \"a\" are equal, so either may come first; sorting the pair
	// makes the comparison independent of that.
	Names firstTwo{folders[0], folders[1]};
	std::sort(firstTwo.begin(), firstTwo.end());
	EXPECT_EQ(firstTwo, (Names{"A", "a"}));
	EXPECT_EQ(folders[2], "b");
	EXPECT_EQ(folders[3], "c");
	EXPECT_TRUE(system.ListFolders(dir.Str() + "/missing").empty());
}

TEST(PosixSystemInterface, ListsFilesBySuffix)
{
	CTempDir dir;
	for (const char* name : {"b.txt", "a.txt", "x.TXT", "c.lua", "A.txt"})
		dir.WriteFile(name, "");
	std::filesystem::create_directory(dir.Path() / "folder.txt");
	CPosixSystemInterface system;
	const Names texts = system.ListFiles(dir.Str(), ".txt", false);
	// The suffix is case-sensitive and folders do not count, which leaves a.txt, A.txt and b.txt;
	// x.TXT and folder.txt drop out.
	ASSERT_EQ(texts.size(), 3u);
	EXPECT_EQ(texts[2], "b.txt");
	// An empty suffix accepts all five files, but still not the folder.
	EXPECT_EQ(system.ListFiles(dir.Str(), "", false).size(), 5u);
	// Known names are matched with case, so a.txt is left out and A.txt still counts as new.
	EXPECT_EQ(system.ListNewFiles(dir.Str(), {"a.txt"}, ".txt"), (Names{"A.txt", "b.txt"}));
}

TEST(PosixSystemInterface, ListsNewestFirst)
{
	CTempDir dir;
	dir.WriteFile("old", "");
	dir.WriteFile("new", "");
	dir.WriteFile("middle", "");
	// The times follow neither the order of writing nor that of the names, so only a sort by time
	// gives the expected list.
	SetWriteTime(dir, "old", 1000);
	SetWriteTime(dir, "middle", 2000);
	SetWriteTime(dir, "new", 3000);
	CPosixSystemInterface system;
	EXPECT_EQ(system.ListFiles(dir.Str(), "", true), (Names{"new", "middle", "old"}));
}

TEST(PosixSystemInterface, FileServices)
{
	CTempDir dir;
	CPosixSystemInterface system;
	const std::string from = dir.Str() + "/from";
	const std::string to = dir.Str() + "/to";
	dir.WriteFile("from", "data");
	dir.WriteFile("to", "old");
	// The target already exists and must be overwritten.
	system.CopyFileTo(from, to);
	EXPECT_EQ(dir.ReadFile("to"), "data");
	::chmod(to.c_str(), 0444);
	// Mode 0444 has no write bit, and this call must give the owner's back.
	system.ClearFileAttributes(to);
	struct stat status;
	::stat(to.c_str(), &status);
	EXPECT_TRUE(status.st_mode & S_IWUSR);
	system.RemoveFile(from);
	EXPECT_FALSE(system.FileExists(from));
	system.CreatePath(dir.Str() + "/p/q/r");
	EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "p/q"));
	// The part after the last slash is taken as a file name, so only p and p/q are made.
	EXPECT_FALSE(std::filesystem::exists(dir.Path() / "p/q/r"));
	EXPECT_FALSE(system.FileExistsAt(nullptr));
}

TEST(PosixSystemInterface, ExecutablePathIsThisProgram)
{
	CPosixSystemInterface system;
	const std::string path = system.GetExecutablePath();
	// This ties the test to the name of its executable; renaming the build target means changing
	// it here.
	EXPECT_EQ(std::filesystem::path(path).filename(), "test_vantor_platform");
}

TEST(PosixSystemInterface, ThreadValuesBelongToTheirThread)
{
	CPosixSystemInterface system;
	system.SetThreadValue("key", "main");
	system.SetThreadValue("key", "main again");
	// The start value differs from the empty string, so an empty result proves that the other
	// thread really read a missing value.
	std::string seen = "unset";
	std::thread other([&] {
		seen = system.GetThreadValue("key");
		system.SetThreadValue("key", "other");
	});
	other.join();
	EXPECT_EQ(seen, "");
	// The other thread's write under the same key must not show here.
	EXPECT_EQ(system.GetThreadValue("key"), "main again");
	EXPECT_EQ(system.GetThreadValue("missing"), "");
}

TEST(PosixSystemInterface, InstallingStartsTheGlobalClock)
{
	SetSystemInterface(new CPosixSystemInterface);
	// Time counts from the installation just above, hence less than a second.
	const double start = GetSystemInterface()->GetTime();
	EXPECT_GE(start, 0.0);
	EXPECT_LT(start, 1.0);
	ASSERT_NE(GetGlobalClock(), nullptr);
	EXPECT_TRUE(GetGlobalClock()->IsRunning());
	EXPECT_GE(GetSystemInterface()->GetTime(), start);
	DestroySystemInterface();
}

TEST(PosixSystemInterface, SystemInformationIsSharedAndReadsTheMachine)
{
	CPosixSystemInterface system;
	CSystemInformation* first = system.CreateSystemInformation();
	// Both calls return the same object, so the test must not delete it as if it were its own.
	EXPECT_EQ(system.CreateSystemInformation(), first);
	EXPECT_GT(first->GetTotalPhysicalMemory(), 0u);
	EXPECT_LE(first->GetMemoryLoad(), 100u);
	EXPECT_GE(first->GetTotalVirtualMemory(), first->GetAvailableVirtualMemory());
}

TEST(PosixSystemInformation, DrivesComeFromTheMountTable)
{
	// The proc line names no drive and must be skipped, while iso9660 marks a CD. The root comes
	// first in the result although its line follows that of /srv/data, and the \\040 escape is
	// octal for a space.
	CPosixSystemInformation information(
		"/dev/sdb1 /srv/data ext4 rw 0 0\n"
		"proc /proc proc rw 0 0\n"
		"/dev/sda1 / ext4 rw 0 0\n"
		"/dev/sr0 /media/cd\\040rom iso9660 ro 0 0\n");
	ASSERT_EQ(information.GetFixedDriveCount(), 2);
	EXPECT_EQ(information.GetFixedDrive(0), "/");
	EXPECT_EQ(information.GetFixedDrive(1), "/srv/data");
	ASSERT_EQ(information.GetCdDriveCount(), 1);
	EXPECT_EQ(information.GetCdDrive(0), "/media/cd rom");
	// Both read the same file system; other programs may write between the two calls.
	const auto space = information.GetDriveFreeSpace(0);
	// The values are unsigned, so the smaller is taken from the larger to avoid wrapping around;
	// up to 1 GiB of drift is accepted.
	const auto bytes = information.GetDriveFreeBytes(0);
	EXPECT_GT(space, 0u);
	EXPECT_LT(space > bytes ? space - bytes : bytes - space, 1024ull * 1024 * 1024);
}
