/*
 * Reads tokens from a binary stream: a 16-bit little-endian number, then a payload whose form
 * depends on it. Next gives back a pushed-back token first; otherwise it reads the number, and
 * ReadPayloadFor stores the value in m_Current as text. Numbers without a payload form are looked
 * up as keywords.
 */
#include "script/BinaryLexer.h"

#include "core/File.h"
#include "script/KeywordRegistry.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
	uint32_t LittleEndian32(const uint8_t* bytes)
	{
		return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
	}

	uint64_t LittleEndian64(const uint8_t* bytes)
	{
		return uint64_t(LittleEndian32(bytes)) | uint64_t(LittleEndian32(bytes + 4)) << 32;
	}
}

CBinaryLexer::CBinaryLexer(CFile* file, bool ownsFile)
	: CLexer(file, ownsFile)
{
}

bool CBinaryLexer::Next()
{
	bool result = false;
	if (TakePushedBack(result))
		return result;
	if (m_Stopped || !m_File->IsGood())
		return false;
	uint8_t bytes[2];
	// The 0 only fills the error text, as the token's number is not known yet.
	if (!ReadPayload(bytes, 2, 0))
		return false;
	return ReadPayloadFor(bytes[0] | bytes[1] << 8);
}

bool CBinaryLexer::ReadPayload(void* data, int size, int number)
{
	if (m_File->Read(data, size))
		return true;
	return Stop("Binary token " + std::to_string(number) + " cut short");
}

bool CBinaryLexer::ReadPayloadFor(int number)
{
	char text[32];
	uint8_t bytes[8];
	switch (number)
	{
	case TOKEN_INT:
		if (!ReadPayload(bytes, 4, number))
			return false;
		std::snprintf(text, sizeof(text), "%d", static_cast<int32_t>(LittleEndian32(bytes)));
		m_Current.Set(TOKEN_INT, text);
		return true;
	case TOKEN_DECIMAL:
	{
		if (!ReadPayload(bytes, 4, number))
			return false;
		const uint32_t raw = LittleEndian32(bytes);
		float value = 0.0f;
		// Copies the bit pattern rather than converting the number: bytes 00 00 C0 3F make
		// 0x3FC00000, the float 1.5, stored as "1.500".
		std::memcpy(&value, &raw, sizeof(value));
		std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
		m_Current.Set(TOKEN_DECIMAL, text);
		return true;
	}
	case TOKEN_BOOL:
		if (!ReadPayload(bytes, 1, number))
			return false;
		if (bytes[0] > 1)
			return Stop("Binary boolean " + std::to_string(bytes[0]) + " is neither yes nor no");
		m_Current.Set(TOKEN_BOOL, bytes[0] ? "yes" : "no");
		return true;
	case TOKEN_STRING:
	{
		if (!ReadPayload(bytes, 2, number))
			return false;
		const size_t length = bytes[0] | bytes[1] << 8;
		if (length > CToken::MAX_TEXT)
			return Stop("Binary string of " + std::to_string(length) + " bytes is longer than a token");
		m_Current.type = TOKEN_STRING;
		m_Current.text.resize(length);
		// An empty string has no payload to read, so length 0 succeeds at once.
		return length == 0 || ReadPayload(m_Current.text.data(), static_cast<int>(length), number);
	}
	case TOKEN_UNSIGNED:
		if (!ReadPayload(bytes, 4, number))
			return false;
		std::snprintf(text, sizeof(text), "%" PRIu32, LittleEndian32(bytes));
		// Shares TOKEN_INT with signed values, but the text is unsigned: FF FF FF FF gives
		// 4294967295 here and -1 under TOKEN_INT.
		m_Current.Set(TOKEN_INT, text);
		return true;
	case TOKEN_LONG_FLOAT:
		if (!ReadPayload(bytes, 8, number))
			return false;
		// The eight bytes are printed as a signed integer, not as a fraction.
		std::snprintf(text, sizeof(text), "%" PRId64, static_cast<int64_t>(LittleEndian64(bytes)));
		m_Current.Set(TOKEN_LONG_FLOAT, text);
		return true;
	default:
		if (number >= GetNextFreeKeywordNumber())
			return Stop("Binary token " + std::to_string(number) + " is past the keyword table");
		m_Current.Set(number, GetKeywordText(number));
		return true;
	}
}
