// A file over a byte buffer in memory: how the tokenizer lexes a loaded file and how commands travel between machines.
#pragma once

#include "core/File.h"

class CMemoryFile : public CFile
{
public:
	// Writing always appends at the buffer's end. The memory file deletes the buffer when it owns it.
	CMemoryFile(CByteBuffer* buffer, bool write, EFileMode mode, bool owns);
	~CMemoryFile() override;

	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
	bool ReadText(CByteBuffer& target) override;
	void WriteString(const std::string& text) override;
	void WriteLong(std::int32_t value) override;
	void WriteByte(char byte) override;
	void Write(const void* data, std::int32_t size) override;
	bool IsGood() override;
	bool Rewind() override;
	std::int32_t GetLength() override;

	CByteBuffer* GetBuffer() const { return m_Buffer; }
	std::int32_t GetPosition() const { return m_Position; }

protected:
	bool ReadNextChar(char& c) override;

private:
	void Append(const void* data, std::size_t size);

	CByteBuffer* m_Buffer;
	std::int32_t m_Position = 0;
	bool m_Owns;
};
