/*
 * Builds and reads the bytes of the handshake and computes the proofs with libsodium. Numbers go
 * through PutWord and GetWord, so both ends agree on the layout whatever their byte order.
 * MakeProof serves both directions: IsProof computes the expected proof again and compares.
 */
#include "network/TcpHandshake.h"

#include <sodium.h>

#include <cstring>

namespace
{
	void PutWord(uint8_t* out, uint64_t value, int bytes)
	{
		// Lowest byte first: 0x0102 written in 4 bytes gives 02 01 00 00.
		for (int i = 0; i < bytes; ++i)
			out[i] = static_cast<uint8_t>(value >> (8 * i));
	}

	uint64_t GetWord(const uint8_t* in, int bytes)
	{
		uint64_t value = 0;
		for (int i = 0; i < bytes; ++i)
			value |= static_cast<uint64_t>(in[i]) << (8 * i);
		return value;
	}
}

uint64_t CTcpHandshake::DrawNumber()
{
	// A negative result alone means failure; libsodium returns 1 when it was initialised before.
	if (sodium_init() < 0)
		return 0;
	uint64_t number = 0;
	randombytes_buf(&number, sizeof(number));
	return number;
}

void CTcpHandshake::WriteHello(uint8_t* out, int32_t id, uint64_t receiverNumber)
{
	PutWord(out, 0, 4);
	// The cast to unsigned lets a negative id survive the trip: -1 is sent as four bytes of FF and
	// read back as -1.
	PutWord(out + 4, static_cast<uint32_t>(id), 4);
	PutWord(out + 8, receiverNumber, 8);
}

void CTcpHandshake::ReadHello(const uint8_t* in, int32_t& id, uint64_t& receiverNumber)
{
	id = static_cast<int32_t>(static_cast<uint32_t>(GetWord(in + 4, 4)));
	receiverNumber = GetWord(in + 8, 8);
}

void CTcpHandshake::WriteAnswer(uint8_t* out, uint64_t senderNumber, const CProof& proof)
{
	PutWord(out, senderNumber, 8);
	std::memcpy(out + 8, proof.data(), PROOF_SIZE);
}

uint64_t CTcpHandshake::ReadAnswerNumber(const uint8_t* answer)
{
	return GetWord(answer, 8);
}

CTcpHandshake::CProof CTcpHandshake::MakeProof(ESide side, uint64_t secret, int32_t id, uint64_t receiverNumber,
	uint64_t senderNumber)
{
	uint8_t key[8];
	PutWord(key, secret, 8);
	// One byte for the side, four for the id and eight for each number: 1 + 4 + 8 + 8 = 21.
	uint8_t message[21];
	// The side makes the two proofs differ over the same numbers, so a sender's proof cannot be
	// returned as the receiver's.
	message[0] = side;
	PutWord(message + 1, static_cast<uint32_t>(id), 4);
	PutWord(message + 5, receiverNumber, 8);
	PutWord(message + 13, senderNumber, 8);
	uint8_t digest[crypto_auth_hmacsha256_BYTES];
	crypto_auth_hmacsha256_state state;
	crypto_auth_hmacsha256_init(&state, key, sizeof(key));
	crypto_auth_hmacsha256_update(&state, message, sizeof(message));
	crypto_auth_hmacsha256_final(&state, digest);
	CProof proof;
	// Keeps the first 16 of the digest's 32 bytes.
	std::memcpy(proof.data(), digest, PROOF_SIZE);
	return proof;
}

bool CTcpHandshake::IsProof(const uint8_t* bytes, ESide side, uint64_t secret, int32_t id, uint64_t receiverNumber,
	uint64_t senderNumber)
{
	const CProof expected = MakeProof(side, secret, id, receiverNumber, senderNumber);
	return sodium_memcmp(bytes, expected.data(), PROOF_SIZE) == 0 && secret != 0;
}
