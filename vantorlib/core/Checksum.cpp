/*
 * Sums a whole file through CVfsFile, or a text in memory through CFile::SChecksum; an absent file
 * gives 0 without being opened.
 */
#include "core/Checksum.h"

#include "core/File.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

uint32_t GetFileChecksum(const std::string& path)
{
	if (path.empty() || !CVirtualFileSystem::FileExists(path))
		return 0;
	CVfsFile file(path, FILE_BINARY, false, "rb");
	return file.GetChecksum(-1);
}

uint32_t GetTextChecksum(const std::string& text)
{
	CFile::SChecksum sum;
	sum.Add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
	return sum.Value();
}
