/*
 * Reads and writes one file of the virtual file system through a PhysicsFS handle. The constructor
 * opens it for reading, writing or appending and throws CFileException on failure, so a
 * constructed object holds an open handle until its destructor closes it. Sized reads and the
 * write methods also throw when fewer bytes move than asked, while seeking, flushing and buffering
 * answer with false. Reads, writes and the checksum share the handle's one position.
 */
#include "core/VfsFile.h"

#include <physfs.h>

#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#include <strings.h>

#include <cstring>
#endif

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"

namespace
{
const std::int64_t CHECKSUM_CHUNK = 262144;

// A log file cannot report its own failure to open.
void LogOpenFailure(const std::string& name, const std::string& text)
{
	if (name.find(".log") == std::string::npos)
		CLog("virtualfilesystem", __LINE__, LOG_VANTOR_ERROR) << text << std::endl;
}

// libphysfs 3.0.2 never frees the memory stream behind a file it reads from a 7z archive, even once the file is
// closed: LeakSanitizer leaves out what such an open makes, and only that.
PHYSFS_File* OpenForReading(const std::string& path)
{
#if defined(__SANITIZE_ADDRESS__)
	const char* realDir = PHYSFS_getRealDir(path.c_str());
	const std::size_t length = realDir != nullptr ? std::strlen(realDir) : 0;
	// The length test keeps the suffix pointer from starting before the text.
	if (length >= 3 && strcasecmp(realDir + length - 3, ".7z") == 0)
	{
		__lsan::ScopedDisabler leftOut;
		return PHYSFS_openRead(path.c_str());
	}
#endif
	return PHYSFS_openRead(path.c_str());
}
}

CVfsFile::CVfsFile(std::string name, EFileMode mode, bool write, std::string modeText)
	: CFile(std::move(name), mode, modeText)
{
	// Open reads m_Write to choose its branch, so it must be set first.
	m_Write = write;
	// A plus sign in the mode text means appending, and matters for writing alone; without it an
	// existing file is emptied.
	Open(modeText.find('+') != std::string::npos);
}

CVfsFile::~CVfsFile()
{
	CVirtualFileSystem::CloseVfsHandle(m_Handle);
}

void CVfsFile::Open(bool append)
{
	CVirtualFileSystem::RequireStarted("open " + m_Name);
	std::string path;
	std::string error;
	if (!CVirtualFileSystem::MakeTreePath(m_Name, path, error))
	{
		LogOpenFailure(m_Name, error);
		throw CFileException("virtualfilesystem", __LINE__, error);
	}
	if (m_Write)
	{
		// PhysicsFS does not create missing parent folders when it opens a file for writing.
		CVirtualFileSystem::CreateFolders(path.c_str());
		m_Handle = append ? PHYSFS_openAppend(path.c_str()) : PHYSFS_openWrite(path.c_str());
		if (m_Handle == nullptr)
		{
			std::string description = "Could not open file: " + m_Name + ", error: " + CVirtualFileSystem::GetLastErrorText();
			LogOpenFailure(m_Name, description);
			throw CFileException("virtualfilesystem", __LINE__, description);
		}
	}
	else
	{
		// A folder opens like a file on some systems and then reads as empty: it is no file to read.
		PHYSFS_Stat stat {};
		// PHYSFS_stat returns nonzero on success; when it fails, the open below decides and
		// reports the error.
		const bool folder = PHYSFS_stat(path.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
		m_Handle = folder ? nullptr : OpenForReading(path);
		if (m_Handle == nullptr)
		{
			std::string description = "Could not open file: " + m_Name + (folder ? ": it is a folder" : "");
			LogOpenFailure(m_Name, description);
			throw CFileException("virtualfilesystem", __LINE__, description);
		}
	}
	// Asked after the open, so that a file just created can be found too; null means no search
	// path entry holds it.
	const char* realDir = PHYSFS_getRealDir(path.c_str());
	if (realDir != nullptr)
		m_RealDir = realDir;
}

bool CVfsFile::ReadNextChar(char& c)
{
	return PHYSFS_readBytes(m_Handle, &c, 1) == 1;
}

bool CVfsFile::ReadAll(CByteBuffer& target)
{
	std::int32_t length = GetLength();
	// PhysicsFS gives -1 for a length it cannot tell, which becomes an empty buffer here instead
	// of a huge size.
	target.Resize(static_cast<std::size_t>(std::max(length, 0)));
	if (target.GetSize() != 0)
		PHYSFS_readBytes(m_Handle, target.GetData(), target.GetSize());
	return true;
}

bool CVfsFile::Read(void* data, std::int32_t size)
{
	if (size <= 0)
		return true;
	// Covers both an error, returned as -1, and a file that ends early: asking for 10 bytes with 4
	// left throws.
	if (PHYSFS_readBytes(m_Handle, data, static_cast<PHYSFS_uint64>(size)) < size)
		throw CFileException("virtualfilesystem", __LINE__, CVirtualFileSystem::GetLastErrorText());
	return true;
}

bool CVfsFile::ReadText(CByteBuffer&)
{
	return true;
}

void CVfsFile::WriteBytes(const void* data, std::int64_t size, const char* failure)
{
	// A partial write counts as a failure, though the bytes already taken are not undone.
	if (PHYSFS_writeBytes(m_Handle, data, static_cast<PHYSFS_uint64>(size)) != size)
		throw CFileException("virtualfilesystem", __LINE__, failure);
}

void CVfsFile::WriteString(const std::string& text)
{
	if (m_Binary)
	{
		WriteBytes(text.data(), static_cast<std::int64_t>(text.size()), "Error while writing string");
		return;
	}
	// Converting line ends can change the length, so the size written is that of the converted
	// text.
	std::string lines = ToTextLineEnds(text.data(), text.size());
	WriteBytes(lines.data(), static_cast<std::int64_t>(lines.size()), "Error while writing string");
}

void CVfsFile::WriteLong(std::int32_t value)
{
	const auto bytes = CByteBuffer::LongBytes(value);
	WriteBytes(bytes.data(), static_cast<std::int64_t>(bytes.size()), "Error while writing long");
}

void CVfsFile::WriteByte(char byte)
{
	WriteBytes(&byte, 1, "Error while writing byte");
}

void CVfsFile::Write(const void* data, std::int32_t size)
{
	if (size > 0)
		WriteBytes(data, size, "Error while writing data");
}

bool CVfsFile::IsGood()
{
	return !m_AtEnd;
}

bool CVfsFile::Seek(std::int32_t position)
{
	// A negative position must be refused before the cast, which would turn it into a huge
	// unsigned offset.
	return m_Handle != nullptr && position >= 0 && PHYSFS_seek(m_Handle, static_cast<PHYSFS_uint64>(position)) != 0;
}

void CVfsFile::SeekToEnd()
{
	if (m_Handle != nullptr)
		Seek(GetLength());
}

bool CVfsFile::Rewind()
{
	if (m_Handle == nullptr)
		return false;
	m_AtEnd = false;
	return PHYSFS_seek(m_Handle, 0) != 0;
}

bool CVfsFile::Flush()
{
	return m_Handle != nullptr && PHYSFS_flush(m_Handle) != 0;
}

std::int32_t CVfsFile::GetLength()
{
	// Lengths of 2 GiB and more do not fit in this result; GetFullLength gives them whole.
	return static_cast<std::int32_t>(GetFullLength());
}

std::int64_t CVfsFile::GetFullLength()
{
	return m_Handle != nullptr ? PHYSFS_fileLength(m_Handle) : 0;
}

std::uint32_t CVfsFile::GetChecksum(std::int32_t length)
{
	// A length of -1 means the whole file; a larger length than the file has sums what is there.
	std::int64_t wanted = length == -1 ? GetLength() : length;
	// Summing starts at the first byte wherever the file stood, and the old position is not
	// restored, so a caller that reads on must seek first.
	Rewind();
	SChecksum sum;
	// No larger than needed, and empty for a wanted length of 0 or less, in which case the loop
	// does not run.
	std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::clamp<std::int64_t>(wanted, 0, CHECKSUM_CHUNK)));
	std::int64_t taken = 0;
	while (m_Handle != nullptr && PHYSFS_eof(m_Handle) == 0 && taken < wanted)
	{
		// A wanted length of 300000 is read as 262144 and then 37856 bytes.
		std::int64_t count = std::min(CHECKSUM_CHUNK, wanted - taken);
		PHYSFS_sint64 got = PHYSFS_readBytes(m_Handle, chunk.data(), static_cast<PHYSFS_uint64>(count));
		if (got <= 0)
			break;
		// Adds the bytes really read, since a read may return fewer than asked.
		sum.Add(chunk.data(), static_cast<std::size_t>(got));
		taken += got;
	}
	return sum.Value();
}

bool CVfsFile::SetBuffer(std::uint32_t size)
{
	// A size of 0 turns PhysicsFS buffering off for this handle.
	return m_Handle != nullptr && PHYSFS_setBuffer(m_Handle, size) != 0;
}
