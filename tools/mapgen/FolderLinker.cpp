/*
 * Walks the source tree from the top, makes its folders in the target before the files inside
 * them, and links or copies the regular files.
 */
#include "FolderLinker.h"

#include <system_error>

void CFolderLinker::LinkFilesInto(const std::filesystem::path& source, const std::filesystem::path& target)
{
	for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(source))
	{
		const std::filesystem::path placed = target / std::filesystem::relative(entry.path(), source);
		if (entry.is_directory())
			std::filesystem::create_directories(placed);
		else if (entry.is_regular_file())
		{
			// A hard link cannot be made over an existing name. Removing the name first also
			// leaves an older file linked there untouched.
			std::filesystem::remove(placed);
			std::error_code error;
			std::filesystem::create_hard_link(entry.path(), placed, error);
			if (error)
				std::filesystem::copy_file(entry.path(), placed);
		}
	}
}
