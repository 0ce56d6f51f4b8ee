// Files of the user folder written whole: the bytes go into a temporary file beside the path, which is read back
// for its length and only then renamed over the file, so a crash or a failed write leaves the file there was.
#pragma once

#include "core/File.h"

#include <functional>
#include <string>
#include <string_view>

class CByteBuffer;

class CWholeFile
{
public:
	// Appended to a path for its temporary file.
	static constexpr const char* TEMPORARY_SUFFIX = ".tmp";

	// Writes the bytes as the file of the path; false with the reason in error, the file as it was.
	static bool Write(const std::string& path, std::string_view bytes, std::string& error);
	static bool Write(const std::string& path, const CByteBuffer& bytes, std::string& error);
	// Writes the file of the path through the function, which writes into the temporary file opened in that mode
	// (a text file's lines end as the file system's text files do); false with the reason in error, the file as it was.
	static bool WriteThrough(const std::string& path, EFileMode mode, const std::function<void(CFile&)>& write, std::string& error);
	// The two halves of Write, for a caller that moves other files between them: the bytes into the temporary
	// file of the path, none left when they could not be written whole; and that file renamed over the path.
	static bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& error);
	static bool MoveIntoPlace(const std::string& path, std::string& error);
	// Moves the file of the user folder to the other name, replacing a file of that name; whether it moved.
	static bool Move(const std::string& from, const std::string& to);

private:
	// Writes the temporary file of the path through the function; false with the reason in error, and no
	// temporary file left.
	static bool WriteTemporaryThrough(const std::string& path, EFileMode mode, const std::function<void(CFile&)>& write, std::string& error);
};
