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

uint32_t GetBytesChecksum(const std::string& bytes)
{
	CFile::SChecksum sum;
	sum.Add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
	return sum.Value();
}

uint32_t GetTextChecksum(const std::string& text)
{
	constexpr int32_t FOLD = 65535;
	// Signed 32-bit sums with two's complement wrap-around: the additions run unsigned and are read back signed.
	int32_t a = 0;
	int32_t b = 0;
	for (const char c : text)
	{
		a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c))));
		if (a > FOLD)
			a -= FOLD;
		b = static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(a));
		if (b > FOLD)
			b -= FOLD;
	}
	return (static_cast<uint32_t>(a) << 16) | static_cast<uint32_t>(b);
}
