/*
 * Checks the checksums of texts and of files read through the virtual file system. The result
 * packs two running sums, a in the high 16 bits and b in the low: "abc" gives a = 97 + 98 + 99 =
 * 294 and b = 97 + 195 + 294 = 586.
 */
#include "core/Checksum.h"

#include "core/VirtualFileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <physfs.h>

#include <filesystem>

TEST(Checksum, TextSumsTakeBytesUnsignedAndKeep65535)
{
	const struct
	{
		std::string text;
		uint32_t sum;
	} cases[] = {
		{"", 0u},
		{"abc", 294u * 65536u + 586u},
		// 0x90 counts 144: a = 65 + 144, b = 65 + 209.
		{"A\x90", 209u * 65536u + 274u},
		// 257 bytes of 255 bring a to exactly 65535, which stays, and b with it; one more folds a to 255.
		{std::string(257, '\xFF'), 4294967295u},
		{std::string(258, '\xFF'), 255u * 65536u + 255u},
	};
	for (const auto& entry : cases)
		EXPECT_EQ(GetTextChecksum(entry.text), entry.sum) << entry.text.size() << " bytes";
}

TEST(Checksum, FilesAreReadThroughTheFileTree)
{
	CTempDir program;
	program.WriteFile("common/a.txt", "abc");
	program.WriteFile("common/empty.txt", "");
	// The working directory belongs to the whole process, so it is kept here and put back before
	// the temporary folder goes away.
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
