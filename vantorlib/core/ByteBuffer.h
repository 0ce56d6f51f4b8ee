// A growable array of bytes: command streams, network messages and file contents, with their base64 text form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFile;

class CByteBuffer
{
public:
	CByteBuffer() = default;
	CByteBuffer(const void* data, std::size_t size);
	explicit CByteBuffer(std::vector<std::uint8_t> bytes);
	// An empty buffer with room for capacity bytes.
	static CByteBuffer WithCapacity(std::size_t capacity);

	std::size_t GetSize() const { return m_Bytes.size(); }
	bool IsEmpty() const { return m_Bytes.empty(); }
	const std::uint8_t* GetData() const { return m_Bytes.data(); }
	std::uint8_t* GetData() { return m_Bytes.data(); }
	const std::vector<std::uint8_t>& GetBytes() const { return m_Bytes; }
	std::uint8_t operator[](std::size_t index) const { return m_Bytes[index]; }

	// Text read from a file by CFile::ReadText.
	const std::string& GetText() const { return m_Text; }
	void SetText(std::string text) { m_Text = std::move(text); }

	// The bytes from offset from up to offset to or the end, whichever comes first; other members stay empty.
	CByteBuffer Slice(std::size_t from, std::size_t to) const;
	void Append(const CByteBuffer& other);
	void Append(const void* data, std::size_t size);
	void PushBack(std::uint8_t byte);
	// The value's four bytes, low byte first.
	void AppendLong(std::int32_t value);
	// The four bytes AppendLong appends, for writers that do not go through a buffer.
	static std::array<std::uint8_t, 4> LongBytes(std::int32_t value);
	// The first four bytes of the value's decimal text with its terminating zero.
	void AppendIntText(int value);
	// Grows by the file's length and fills the new part with one read; returns the read's result.
	bool AppendFromFile(CFile& file);
	// Resizes the bytes; new bytes are 0.
	void Resize(std::size_t size);
	void Clear();

	// All bytes as base64 text, ((size + 2) / 3) * 4 characters.
	std::string ToBase64() const;
	// Appends the bytes the base64 text stands for; false, with nothing appended, when it is no base64
	// text (groups of four letters of the alphabet, at most two '=' at its end).
	bool AppendBase64(std::string_view text);
	static bool IsBase64Text(std::string_view text);

	// Codes length bytes of input into output; returns the number of characters written.
	static int Base64Encode(int length, char* output, const std::uint8_t* input);
	// Decodes length characters of input into output, three bytes per group of four characters;
	// returns the number of bytes decoded. Throws std::runtime_error on a null pointer or a length
	// that is not a multiple of 4.
	static int Base64Decode(int length, const char* input, std::uint8_t* output);

	bool operator==(const CByteBuffer& other) const { return m_Bytes == other.m_Bytes; }

private:
	std::vector<std::uint8_t> m_Bytes;
	std::string m_Text;
};
