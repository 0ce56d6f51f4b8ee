// Lays a generated world's files over a program folder without copying them: the tests and benchmarks that play a
// generated world run the program in such a folder.
#pragma once

#include <filesystem>

class CFolderLinker
{
public:
	// Places every file of the source folder at the same place in the target folder, over a file already there: a
	// hard link, or a copy where the folders lie on different file systems.
	static void LinkFilesInto(const std::filesystem::path& source, const std::filesystem::path& target);
};
