#include "core/Checksum.h"

#include "core/VirtualFileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <physfs.h>

#include <filesystem>

TEST(Checksum, TextSumsFoldAt65535)
{
	EXPECT_EQ(GetTextChecksum(""), 0u);
	EXPECT_EQ(GetTextChecksum("abc"), 294u * 65536u + 586u);
	// 257 bytes of 255 bring a to exactly 65535, which stays; one more folds it to 255.
	EXPECT_EQ(GetTextChecksum(std::string(257, '\xFF')) >> 16, 65535u);
	EXPECT_EQ(GetTextChecksum(std::string(258, '\xFF')) >> 16, 255u);
}

TEST(Checksum, FilesAreReadThroughTheFileTree)
{
	CTempDir program;
	program.WriteFile("common/a.txt", "abc");
	program.WriteFile("common/empty.txt", "");
	const auto previous = std::filesystem::current_path();
	std::filesystem::current_path(program.Path());
	ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, nullptr));
	CVirtualFileSystem::Mount(nullptr, 0, nullptr, true, true);

	EXPECT_EQ(GetFileChecksum("common/a.txt"), GetTextChecksum("abc"));
	EXPECT_EQ(GetFileChecksum("common/empty.txt"), 0u);
	EXPECT_EQ(GetFileChecksum("common/missing.txt"), 0u);
	EXPECT_EQ(GetFileChecksum(""), 0u);

	PHYSFS_deinit();
	std::filesystem::current_path(previous);
}
