// A native file on disc read character by character through a buffer of its own, for lexing files outside the virtual file system.
#pragma once

#include "core/File.h"

#include <cstdio>

class CBufferedDiscFile : public CFile
{
public:
	static constexpr std::int32_t kBufferSize = 20480;

	// Opens the file for reading whatever the mode and write flag say; throws CFileException when
	// it cannot be opened.
	CBufferedDiscFile(const std::string& name, EFileMode mode, bool write, std::string modeText);
	~CBufferedDiscFile() override;

	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
	bool ReadText(CByteBuffer& target) override;
	void WriteString(const std::string& text) override;
	void WriteLong(std::int32_t value) override;
	void WriteByte(char byte) override;
	void Write(const void* data, std::int32_t size) override;
	bool IsGood() override;
	bool Seek(std::int32_t position) override;
	bool Rewind() override;
	bool Flush() override;
	std::int32_t GetLength() override;

protected:
	bool ReadNextChar(char& c) override;

private:
	std::FILE* m_Stream = nullptr;
	char m_Buffer[kBufferSize];
	std::int32_t m_Count = 0;
	std::int32_t m_Index = kBufferSize;
};
