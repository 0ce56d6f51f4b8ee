// What a data generator wrote into a test's folder, held against the files the repository commits.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

// Each file below `written` must equal the file of the same relative path below `committed`; a difference fails the
// test naming that file. Answers how many files were compared.
inline int ExpectSameFiles(const std::filesystem::path& written, const std::filesystem::path& committed)
{
	int compared = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(written))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path other = committed / std::filesystem::relative(entry.path(), written);
		EXPECT_EQ(ReadFileBytes(entry.path()), ReadFileBytes(other)) << other;
		++compared;
	}
	return compared;
}
