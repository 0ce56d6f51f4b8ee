#include "core/Checksum.h"

#include "core/VirtualFileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <physfs.h>

#include <filesystem>

TEST(Checksum, ByteSumsFoldAt65535)
{
	EXPECT_EQ(GetBytesChecksum(""), 0u);
	EXPECT_EQ(GetBytesChecksum("abc"), 294u * 65536u + 586u);
	// 257 bytes of 255 bring a to exactly 65535, which stays; one more folds it to 255.
	EXPECT_EQ(GetBytesChecksum(std::string(257, '\xFF')) >> 16, 65535u);
	EXPECT_EQ(GetBytesChecksum(std::string(258, '\xFF')) >> 16, 255u);
}

TEST(Checksum, TextSumsTakeCharactersSigned)
{
	const struct
	{
		std::string text;
		uint32_t sum;
	} cases[] = {
		{"", 0u},
		{"abc", 294u * 65536u + 586u},
		{"RANDOMLOG", GetBytesChecksum("RANDOMLOG")},
		// 0x90 is -112: a falls to -47, b to 18; the negative a fills the high half.
		{"A\x90", 4291887122u},
		{"\xFF", 0xFFFFFFFFu},
		{"\x80\x01", (static_cast<uint32_t>(-127) << 16) | static_cast<uint32_t>(-255)},
	};
	for (const auto& entry : cases)
		EXPECT_EQ(GetTextChecksum(entry.text), entry.sum) << entry.text;
	EXPECT_NE(GetTextChecksum("A\x90"), GetBytesChecksum("A\x90"));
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

	EXPECT_EQ(GetFileChecksum("common/a.txt"), GetBytesChecksum("abc"));
	EXPECT_EQ(GetFileChecksum("common/empty.txt"), 0u);
	EXPECT_EQ(GetFileChecksum("common/missing.txt"), 0u);
	EXPECT_EQ(GetFileChecksum(""), 0u);

	PHYSFS_deinit();
	std::filesystem::current_path(previous);
}
