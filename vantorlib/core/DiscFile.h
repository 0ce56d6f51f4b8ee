// A native file on disc written directly, bypassing the virtual file system: saved scripts and exported files.
#pragma once

#include "core/File.h"

#include <cstdio>

class CDiscFile : public CFile
{
public:
	// Creates the folders on the path and opens the file for writing, emptying an existing one.
	// Text mode writes each line feed as carriage return and line feed; UTF-16 mode starts with the
	// byte-order mark FE FF. Throws CFileException when the file cannot be opened.
	CDiscFile(const std::string& name, EFileMode mode, std::string modeText);
	~CDiscFile() override;

	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
	// Reads lines of UTF-16 text, each of at most 20,000 characters, up to the first empty line,
	// into the target's text as single-byte text with a line feed after each line.
	bool ReadText(CByteBuffer& target) override;
	void WriteString(const std::string& text) override;
	void WriteLong(std::int32_t value) override;
	void WriteByte(char byte) override;
	void Write(const void* data, std::int32_t size) override;
	bool IsGood() override;
	bool Seek(std::int32_t position) override;
	void SeekToEnd() override;
	bool Rewind() override;
	bool Flush() override;
	std::int32_t GetLength() override;
	void* GetHandle() override;
	std::uint32_t GetChecksum(std::int32_t length) override;

protected:
	bool ReadNextChar(char& c) override;

private:
	// Writes the bytes as the mode asks; true when all of them reached the stream.
	bool Put(const void* data, std::size_t size);

	std::FILE* m_Stream = nullptr;
};

// Creates every folder on the path of a file, walking from the left; the last part, the file's
// own name, is not created. Both '/' and '\' separate folders.
void CreatePath(const std::string& path);
// The path with every '\' turned into '/', as the operating system expects it.
std::string ToNativePath(const std::string& path);
