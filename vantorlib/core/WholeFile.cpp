/*
 * Replaces files by writing a temporary one and renaming it. The public writers all end up in
 * WriteTemporaryThrough, and the move runs only when that step succeeded. Exceptions from the file
 * classes stop here and become the error text.
 */
#include "core/WholeFile.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

#include <cstdint>

namespace
{
	// The file's length as the file tree reads it; -1 when it cannot be opened.
	std::int64_t WrittenLength(const std::string& path)
	{
		try
		{
			CVfsFile file(path, FILE_BINARY, false, "rb");
			return file.GetFullLength();
		}
		catch (const CException&)
		{
			// No byte count equals -1, so an unreadable file fails the length comparison in
			// WriteTemporary.
			return -1;
		}
	}
}

bool CWholeFile::Write(const std::string& path, std::string_view bytes, std::string& error)
{
	return WriteTemporary(path, bytes, error) && MoveIntoPlace(path, error);
}

bool CWholeFile::Write(const std::string& path, const CByteBuffer& bytes, std::string& error)
{
	return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()), error);
}

bool CWholeFile::WriteThrough(const std::string& path, EFileMode mode, const std::function<void(CFile&)>& write, std::string& error)
{
	return WriteTemporaryThrough(path, mode, write, error) && MoveIntoPlace(path, error);
}

bool CWholeFile::WriteTemporaryThrough(const std::string& path, EFileMode mode, const std::function<void(CFile&)>& write, std::string& error)
{
	const std::string temporary = path + TEMPORARY_SUFFIX;
	try
	{
		CVfsFile file(temporary, mode, true, "wb");
		write(file);
		// Thrown so that a failed flush takes the same cleanup as a failed write. Leaving the try
		// block closes the file, before the handler deletes it or a caller reads its length.
		if (!file.Flush())
			throw CException("wholefile", __LINE__, "the file system did not take the whole file");
	}
	catch (const CException& exception)
	{
		error = "Could not write " + path + ": " + exception.GetDescription();
		CVirtualFileSystem::Delete(temporary);
		return false;
	}
	return true;
}

bool CWholeFile::WriteTemporary(const std::string& path, std::string_view bytes, std::string& error)
{
	const auto write = [bytes](CFile& file) { file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size())); };
	if (!WriteTemporaryThrough(path, FILE_BINARY, write, error))
		return false;
	// A file the file system cut short is not written.
	const std::string temporary = path + TEMPORARY_SUFFIX;
	// Possible only here, where the byte count is known beforehand; WriteThrough relies on the
	// flush and on exceptions.
	if (WrittenLength(temporary) != static_cast<std::int64_t>(bytes.size()))
	{
		error = "Could not write " + path + ": the file was cut short";
		CVirtualFileSystem::Delete(temporary);
		return false;
	}
	return true;
}

bool CWholeFile::MoveIntoPlace(const std::string& path, std::string& error)
{
	const std::string temporary = path + TEMPORARY_SUFFIX;
	if (Move(temporary, path))
		return true;
	error = "Could not write " + path + ": the written file could not be renamed into place";
	CVirtualFileSystem::Delete(temporary);
	return false;
}

bool CWholeFile::Move(const std::string& from, const std::string& to)
{
	CVirtualFileSystem::Rename(from, to);
	// Rename returns nothing, so success is read from the tree: the old name gone and the new one
	// present.
	return !CVirtualFileSystem::FileExists(from) && CVirtualFileSystem::FileExists(to);
}
