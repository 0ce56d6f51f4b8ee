// The abstract file through which the engine reads and writes everything: data files, logs, saves and network blobs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class CByteBuffer;

enum EFileMode : std::int32_t
{
	FILE_BINARY = 0,
	FILE_TEXT = 1,
	FILE_UTF16 = 2,
};

class CFile
{
public:
	CFile(std::string name, EFileMode mode, std::string modeText);
	virtual ~CFile();
	CFile(const CFile&) = delete;
	CFile& operator=(const CFile&) = delete;

	// Delivers the next character, or -1 at the end. A line feed delivered last advances the line
	// first; while unget is set the last character is delivered again. A byte 0xFF is also -1 as a
	// char: IsAtEnd tells the two apart.
	char ReadChar();
	// Reads the file's bytes into target; no terminating zero is added.
	virtual bool ReadAll(CByteBuffer& target) = 0;
	// Reads exactly size bytes.
	virtual bool Read(void* data, std::int32_t size) = 0;
	virtual bool ReadText(CByteBuffer& target) = 0;
	virtual void WriteString(const std::string& text) = 0;
	// The value's four bytes, low byte first.
	virtual void WriteLong(std::int32_t value) = 0;
	virtual void WriteByte(char byte) = 0;
	virtual void Write(const void* data, std::int32_t size) = 0;
	// Writes as Write does; a file with a put area takes the bytes there while they fit, without a call. No bytes
	// write nothing: the pointers of an empty text or of a file without a put area may be null, which memcpy must
	// never be given, not even for no bytes.
	void Put(const void* data, std::int32_t size)
	{
		if (size == 0)
			return;
		if (size > 0 && size <= m_PutEnd - m_PutNext)
		{
			std::memcpy(m_PutNext, data, static_cast<std::size_t>(size));
			m_PutNext += size;
		}
		else
			Write(data, size);
	}
	// Puts the first size bytes of a small array: the whole array goes into the put area when it has room for it,
	// which copies faster than a count known only at run time; the bytes past size are written over later.
	template<std::size_t N>
	void PutFirst(const std::uint8_t (&data)[N], std::int32_t size)
	{
		if (static_cast<std::ptrdiff_t>(N) <= m_PutEnd - m_PutNext && size >= 0 && static_cast<std::size_t>(size) <= N)
		{
			std::memcpy(m_PutNext, data, N);
			m_PutNext += size;
		}
		else
			Put(data, size);
	}
	// True while reading can go on.
	virtual bool IsGood() = 0;
	virtual bool Seek(std::int32_t position);
	virtual void SeekToEnd();
	virtual bool Rewind();
	virtual bool Flush();
	virtual std::int32_t GetLength() = 0;
	virtual void* GetHandle();
	// Checksum of the first length bytes, -1 meaning the whole file.
	virtual std::uint32_t GetChecksum(std::int32_t length);

	EFileMode GetMode() const { return m_Mode; }
	int GetLine() const { return m_Line; }
	void SetLine(int line) { m_Line = line; }
	char GetCurrent() const { return m_Current; }
	bool GetUnget() const { return m_Unget; }
	// Makes the next ReadChar deliver the current character again.
	void SetUnget(bool unget) { m_Unget = unget; }
	// True once ReadChar found no more data (as opposed to delivering a byte 0xFF).
	bool IsAtEnd() const { return m_AtEnd; }
	bool IsWide() const { return m_Wide; }
	bool IsWrite() const { return m_Write; }
	bool IsBinary() const { return m_Binary; }
	const std::string& GetName() const { return m_Name; }
	void SetName(std::string name) { m_Name = std::move(name); }

	// Running checksum over bytes: two sums folded at 65535, a in the upper and b in the lower half.
	struct SChecksum
	{
		std::uint32_t a = 0;
		std::uint32_t b = 0;
		void Add(const std::uint8_t* data, std::size_t size);
		// Takes in the sum of size bytes that follow the ones summed so far, as if they were added here.
		void Append(const SChecksum& next, std::uint64_t size);
		std::uint32_t Value() const { return (a << 16) | b; }
	};
	// Takes bytes known only by their sum and count as if they were written here: a file that keeps only the
	// checksum of what it is given does, and says true; any other file needs the bytes and says false.
	virtual bool WriteSummed(const SChecksum& sum, std::uint64_t size);

protected:
	// Reads the next character for ReadChar; false at the end of the data.
	virtual bool ReadNextChar(char& c) = 0;

	// Text as a Windows text stream writes it: each line feed preceded by a carriage return.
	static std::string ToTextLineEnds(const char* data, std::size_t size);
	// Each character as one 16-bit unit, low byte first, widened by sign extension.
	static std::string ToWideUnits(const std::string& text);

	// The put area of a file that gathers small writes: where the next byte goes and where the room ends. Null for
	// a file without one.
	std::uint8_t* m_PutNext = nullptr;
	std::uint8_t* m_PutEnd = nullptr;
	EFileMode m_Mode;
	int m_Line = 1;
	bool m_Wide;
	char m_Current = 0;
	bool m_Unget = false;
	bool m_Write = false;
	bool m_Binary;
	bool m_AtEnd = false;
	std::string m_Name;
};
