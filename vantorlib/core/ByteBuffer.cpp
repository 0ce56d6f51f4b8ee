/*
 * Holds a growing run of bytes filled from memory, files, numbers and base64 text, and turns it
 * into base64 again. Both base64 directions rest on one alphabet, from which the reverse table is
 * built once at static initialisation. AppendBase64 checks its text before it decodes, because the
 * raw decoder looks at the length but not at the characters.
 */
#include "core/ByteBuffer.h"

#include "core/File.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character to six-bit value; '=' is 64, a character outside the alphabet 255.
std::array<std::uint8_t, 256> MakeReverseAlphabet()
{
	std::array<std::uint8_t, 256> table;
	table.fill(255);
	// Stopping at 64 leaves out the string's terminating zero, which stays marked as outside the
	// alphabet.
	for (int i = 0; i < 64; ++i)
		table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
	table['='] = 64;
	return table;
}

const std::array<std::uint8_t, 256> kReverse = MakeReverseAlphabet();
}

CByteBuffer::CByteBuffer(const void* data, std::size_t size)
{
	Append(data, size);
}

CByteBuffer::CByteBuffer(std::vector<std::uint8_t> bytes)
	: m_Bytes(std::move(bytes))
{
}

CByteBuffer CByteBuffer::WithCapacity(std::size_t capacity)
{
	CByteBuffer buffer;
	buffer.m_Bytes.reserve(capacity);
	return buffer;
}

CByteBuffer CByteBuffer::Slice(std::size_t from, std::size_t to) const
{
	// The end is clamped first: of 10 bytes, the slice from 4 to 20 is the 6 bytes from 4 on. The
	// test below then keeps the unsigned subtraction from wrapping when the start lies at or past
	// the end.
	to = std::min(to, m_Bytes.size());
	if (from >= to)
		return CByteBuffer();
	return CByteBuffer(m_Bytes.data() + from, to - from);
}

void CByteBuffer::Append(const CByteBuffer& other)
{
	m_Bytes.insert(m_Bytes.end(), other.m_Bytes.begin(), other.m_Bytes.end());
}

void CByteBuffer::Append(const void* data, std::size_t size)
{
	const auto* bytes = static_cast<const std::uint8_t*>(data);
	m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
}

void CByteBuffer::PushBack(std::uint8_t byte)
{
	// The byte may be a reference into the vector itself; it is copied before the vector grows.
	m_Bytes.push_back(byte);
}

std::array<std::uint8_t, 4> CByteBuffer::LongBytes(std::int32_t value)
{
	// Shifting an unsigned copy puts the lowest byte first on any machine: 258 becomes 2, 1, 0, 0
	// and -1 becomes four times 255.
	const auto bits = static_cast<std::uint32_t>(value);
	return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
		static_cast<std::uint8_t>(bits >> 24)};
}

void CByteBuffer::AppendLong(std::int32_t value)
{
	const auto bytes = LongBytes(value);
	Append(bytes.data(), bytes.size());
}

void CByteBuffer::AppendIntText(int value)
{
	// The field is zeroed because four bytes are appended whatever the number's length: 42 goes in
	// as its two digits and two zeros, while 12345 keeps just its first four digits.
	char field[16] = {};
	std::snprintf(field, sizeof field, "%d", value);
	Append(field, 4);
}

bool CByteBuffer::AppendFromFile(CFile& file)
{
	// A negative length counts as zero, since the cast to an unsigned size would make it huge. The
	// buffer grows before the read and is not cut back when that fails.
	const int length = std::max(file.GetLength(), 0);
	const std::size_t old = m_Bytes.size();
	m_Bytes.resize(old + static_cast<std::size_t>(length));
	return file.Read(m_Bytes.data() + old, length);
}

void CByteBuffer::Resize(std::size_t size)
{
	m_Bytes.resize(size, 0);
}

void CByteBuffer::Clear()
{
	m_Bytes.clear();
	m_Text.clear();
}

std::string CByteBuffer::ToBase64() const
{
	// Rounds up to whole groups of three bytes, four characters each: 4 bytes need 8 characters.
	// Empty input skips the encoder, which throws on the null pointer an empty vector may give.
	std::string text((m_Bytes.size() + 2) / 3 * 4, '\0');
	if (!m_Bytes.empty())
		Base64Encode(static_cast<int>(m_Bytes.size()), text.data(), m_Bytes.data());
	return text;
}

bool CByteBuffer::IsBase64Text(std::string_view text)
{
	std::size_t padding = 0;
	for (const char c : text)
	{
		// Once padding has begun, only more padding may follow: "QQ==" passes, "Q=Q=" does not.
		// Empty text passes too.
		if (c == '=')
			++padding;
		else if (kReverse[static_cast<std::uint8_t>(c)] == 255 || padding > 0)
			return false;
	}
	return padding <= 2 && text.size() % 4 == 0;
}

bool CByteBuffer::AppendBase64(std::string_view text)
{
	if (!IsBase64Text(text))
		return false;
	if (text.empty())
		return true;
	// Decoding goes through a temporary because the decoder writes three bytes for every group,
	// padded or not; just the counted ones are appended.
	std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
	const int decoded = Base64Decode(static_cast<int>(text.size()), text.data(), bytes.data());
	Append(bytes.data(), static_cast<std::size_t>(decoded));
	return true;
}

int CByteBuffer::Base64Encode(int length, char* output, const std::uint8_t* input)
{
	if (!output || !input)
		throw std::runtime_error("Invalid parameter");
	int written = 0;
	for (int i = 0; i < length; i += 3)
	{
		const int left = length - i;
		// Missing bytes count as zero bits and their characters become padding. The single byte 65
		// gives the six-bit values 16 and 16, so "QQ==". No terminating zero is written.
		const std::uint32_t group = (std::uint32_t(input[i]) << 16)
			| (left > 1 ? std::uint32_t(input[i + 1]) << 8 : 0)
			| (left > 2 ? std::uint32_t(input[i + 2]) : 0);
		output[written++] = kAlphabet[(group >> 18) & 63];
		output[written++] = kAlphabet[(group >> 12) & 63];
		output[written++] = left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
		output[written++] = left > 2 ? kAlphabet[group & 63] : '=';
	}
	return written;
}

// The output needs room for three bytes per four characters, and padding belongs in the last group
// alone, as the count assumes the real bytes lie together.
int CByteBuffer::Base64Decode(int length, const char* input, std::uint8_t* output)
{
	if (!output || !input)
		throw std::runtime_error("Invalid parameter");
	if (length % 4 != 0)
		throw std::runtime_error("Invalid source, size is not a multiple of 4");
	int count = 0;
	for (int i = 0; i < length; i += 4)
	{
		std::uint8_t v[4];
		for (int k = 0; k < 4; ++k)
			v[k] = kReverse[static_cast<std::uint8_t>(input[i + k])];
		*output++ = static_cast<std::uint8_t>((v[0] << 2) | (v[1] >> 4));
		*output++ = static_cast<std::uint8_t>((v[1] << 4) | (v[2] >> 2));
		*output++ = static_cast<std::uint8_t>((v[2] << 6) | v[3]);
		// The padding tells how many of the three bytes are real: "QQ==" yields 65 and two filler
		// bytes, and adds 1 to the count.
		if (input[i + 3] != '=')
			count += 3;
		else if (input[i + 2] != '=')
			count += 2;
		else
			count += 1;
	}
	return count;
}
