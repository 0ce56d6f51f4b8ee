// The MD5 digest of RFC 1321: the lobby carries and compares passwords as 32 lower-case hexadecimal
// digits of it, never in the clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MD5
{
public:
	MD5();

	// Adds bytes to the message; after finalize they are ignored with a line on the error stream.
	void update(const uint8_t* input, std::size_t length);
	void update(std::string_view text);
	// Completes the digest; a second call changes nothing but a line on the error stream.
	void finalize();
	// The digest as 32 lower-case hexadecimal digits and a terminating zero, written into the caller's
	// buffer of at least 33 bytes or, without one, into one static buffer that every call overwrites.
	// Before finalize the text is empty.
	const char* hex_digest(char* buffer = nullptr) const;

private:
	void Transform(const uint8_t block[64]);

	uint32_t m_State[4];
	// The message length in bits, low word first.
	uint32_t m_Count[2];
	uint8_t m_Buffer[64];
	uint8_t m_Digest[16];
	bool m_Finalized = false;
};

// The digest of the whole text as 32 lower-case hexadecimal digits.
std::string MD5HexDigest(std::string_view text);
