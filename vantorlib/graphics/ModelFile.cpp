/*
 * Reads a whole file into memory with every failure turned into a text, and splits paths at one
 * common separator so that folder and file name always join up to the path again.
 */
#include "graphics/ModelFile.h"

#include "core/FileException.h"
#include "core/VfsFile.h"

bool ReadModelFile(const std::string& fileName, int32_t maxSize, std::vector<char>& bytes, std::string& error)
{
	try
	{
		CVfsFile file(fileName, FILE_BINARY, false, "rb");
		const int32_t length = file.GetLength();
		if (length < 0 || length > maxSize)
		{
			error = "size " + std::to_string(length) + " out of range";
			return false;
		}
		// The size is checked before this allocation. An empty file succeeds with no bytes; after
		// a failed read the resized buffer holds nothing usable.
		bytes.resize(static_cast<size_t>(length));
		if (length > 0 && !file.Read(bytes.data(), length))
		{
			error = "cannot be read";
			return false;
		}
		return true;
	}
	catch (const CFileException& exception)
	{
		error = exception.GetDescription();
		return false;
	}
}

namespace
{
// A backslash wins even over a later slash: "a\b/c.x" splits after "a\".
size_t LastSeparator(const std::string& path)
{
	const size_t backslash = path.rfind('\\');
	return backslash != std::string::npos ? backslash : path.rfind('/');
}
}

std::string GetFileNamePart(const std::string& path)
{
	const size_t cut = LastSeparator(path);
	return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string GetFolderPart(const std::string& path)
{
	const size_t cut = LastSeparator(path);
	return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}
