/*
 * Computes MD5 digests of data fed in pieces. The update method gathers bytes in a 64-byte buffer
 * and runs Transform on each full block, which folds it into the four state words; finalize pads
 * the data, appends its length and fixes the digest, and hex_digest then gives it as text. The
 * order is update as often as needed, finalize once, then hex_digest; calls out of order only
 * print an error. MD5HexDigest does the whole sequence for one text.
 */
#include "metaserver/MD5.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace
{
	// The shift amounts of the four rounds, four per round.
	constexpr uint32_t MD5_SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

	// The count must be 1 to 31, as the shifts in the table are: 0 would shift right by 32, which
	// is undefined.
	uint32_t MD5RotateLeft(uint32_t value, uint32_t bits)
	{
		return (value << bits) | (value >> (32 - bits));
	}

	// The sine constant of step i: floor(abs(sin(i + 1)) * 2^32).
	constexpr uint32_t MD5_SINES[64] = {
		0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
		0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
		0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
		0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
		0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
		0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
		0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
		0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

	// Shifting instead of copying memory gives the same bytes on any host: 0x67452301 becomes 01
	// 23 45 67.
	void EncodeMD5WordsLowFirst(uint8_t* output, const uint32_t* input, std::size_t words)
	{
		for (std::size_t i = 0; i < words; ++i)
		{
			for (std::size_t b = 0; b < 4; ++b)
				output[i * 4 + b] = static_cast<uint8_t>(input[i] >> (8 * b));
		}
	}
}

MD5::MD5()
	: m_State{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}
	, m_Count{0, 0}
	, m_Buffer{}
	, m_Digest{}
{
}

void MD5::update(const uint8_t* input, std::size_t length)
{
	if (m_Finalized)
	{
		std::cerr << "MD5::update:  Can't update a finalized digest!" << std::endl;
		return;
	}
	// The count is in bits, so after 70 bytes it is 560, and 560 / 8 modulo 64 gives place 6 in
	// the buffer.
	std::size_t index = (m_Count[0] >> 3) & 0x3F;
	const uint64_t bits = (static_cast<uint64_t>(m_Count[1]) << 32 | m_Count[0]) + static_cast<uint64_t>(length) * 8;
	m_Count[0] = static_cast<uint32_t>(bits);
	m_Count[1] = static_cast<uint32_t>(bits >> 32);

	std::size_t taken = 0;
	const std::size_t room = 64 - index;
	if (length >= room)
	{
		std::memcpy(m_Buffer + index, input, room);
		Transform(m_Buffer);
		// Whole blocks are hashed straight from the input. With 130 bytes and an empty buffer, the
		// blocks at 0 and 64 are hashed and the last 2 bytes are kept.
		for (taken = room; taken + 63 < length; taken += 64)
			Transform(input + taken);
		index = 0;
	}
	if (length > taken)
		std::memcpy(m_Buffer + index, input + taken, length - taken);
}

void MD5::update(std::string_view text)
{
	update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void MD5::finalize()
{
	if (m_Finalized)
	{
		std::cerr << "MD5::finalize:  Already finalized this digest!" << std::endl;
		return;
	}
	uint8_t length[8];
	// The length is taken before the padding, since update counts the padding too.
	EncodeMD5WordsLowFirst(length, m_Count, 2);
	// The closing 0x80 byte and zeros up to 56 bytes modulo 64, then the length.
	static const uint8_t padding[64] = {0x80};
	const std::size_t index = (m_Count[0] >> 3) & 0x3F;
	// At least one byte is always added: index 3 takes 53, index 60 takes 60 and so runs into a
	// second block.
	const std::size_t padLength = index < 56 ? 56 - index : 120 - index;
	update(padding, padLength);
	// These 8 bytes fill the block, so update hashes it and nothing stays pending.
	update(length, 8);

	EncodeMD5WordsLowFirst(m_Digest, m_State, 4);
	std::memset(m_Buffer, 0, sizeof(m_Buffer));
	// Set last, because update refuses input once it is set.
	m_Finalized = true;
}

const char* MD5::hex_digest(char* buffer) const
{
	// Without a buffer of the caller's, the text lies here until the next such call overwrites it;
	// a caller's buffer needs 33 bytes.
	static char shared[33];
	char* out = buffer != nullptr ? buffer : shared;
	if (!m_Finalized)
	{
		std::cerr << "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!" << std::endl;
		out[0] = '\0';
		return out;
	}
	for (int i = 0; i < 16; ++i)
		std::snprintf(out + i * 2, 3, "%02x", m_Digest[i]);
	return out;
}

void MD5::Transform(const uint8_t block[64])
{
	uint32_t words[16];
	for (int i = 0; i < 16; ++i)
	{
		words[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8
			| static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
	}
	uint32_t a = m_State[0];
	uint32_t b = m_State[1];
	uint32_t c = m_State[2];
	uint32_t d = m_State[3];
	for (int step = 0; step < 64; ++step)
	{
		const int round = step / 16;
		uint32_t mixed = 0;
		int word = 0;
		switch (round)
		{
		case 0:
			mixed = (b & c) | (~b & d);
			word = step;
			break;
		case 1:
			mixed = (d & b) | (~d & c);
			word = (5 * step + 1) % 16;
			break;
		case 2:
			mixed = b ^ c ^ d;
			word = (3 * step + 5) % 16;
			break;
		default:
			mixed = c ^ (b | ~d);
			word = (7 * step) % 16;
			break;
		}
		const uint32_t next = b + MD5RotateLeft(a + mixed + MD5_SINES[step] + words[word], MD5_SHIFTS[round][step % 4]);
		a = d;
		d = c;
		c = b;
		b = next;
	}
	// The block's result is added to the earlier state, which chains each block to those before
	// it.
	m_State[0] += a;
	m_State[1] += b;
	m_State[2] += c;
	m_State[3] += d;
}

std::string MD5HexDigest(std::string_view text)
{
	MD5 digest;
	digest.update(text);
	digest.finalize();
	char hex[33];
	// The text is copied into the returned string before the local array goes.
	return digest.hex_digest(hex);
}
