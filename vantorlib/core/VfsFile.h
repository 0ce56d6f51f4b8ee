// A file opened through the virtual file tree: data read from the user folder, the archive or the program folder, and files written to the user folder.
#pragma once

#include "core/File.h"

#include <cstdint>
#include <string>

struct PHYSFS_File;

class CVfsFile : public CFile
{
public:
	// Opens the file for reading, or for writing in the user folder (appending when the mode text holds '+');
	// throws CFileException when it cannot.
	CVfsFile(std::string name, EFileMode mode, bool write, std::string modeText);
	~CVfsFile() override;

	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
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
	// The length in 64 bits, right for files beyond 2 GiB too.
	std::int64_t GetFullLength();
	std::uint32_t GetChecksum(std::int32_t length) override;

	// Asks the file system to buffer reads and writes of this file.
	bool SetBuffer(std::uint32_t size);
	// The folder or archive the file was found in.
	const std::string& GetRealDir() const { return m_RealDir; }

protected:
	bool ReadNextChar(char& c) override;

private:
	void Open(bool append);
	void WriteBytes(const void* data, std::int64_t size, const char* failure);

	PHYSFS_File* m_Handle = nullptr;
	std::string m_RealDir;
};
