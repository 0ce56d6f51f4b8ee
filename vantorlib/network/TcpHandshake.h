// How the two ends of the bulk-data stream prove to each other that they hold the transfer's secret, without
// either of them sending it: the receiver opens with its id and a fresh number, the sender answers with a fresh
// number of its own and its proof over both, and the receiver checks that proof before it sends its own. A
// listener that does not know the secret learns nothing it could use from the receiver.
#pragma once

#include <array>
#include <cstdint>

class CTcpHandshake
{
public:
	// A zero word, the receiver's id, the receiver's number.
	static constexpr int HELLO_SIZE = 16;
	static constexpr int PROOF_SIZE = 16;
	// The sender's number, then the sender's proof.
	static constexpr int ANSWER_SIZE = 8 + PROOF_SIZE;

	using CProof = std::array<uint8_t, PROOF_SIZE>;
	enum ESide : uint8_t
	{
		SIDE_SENDER = 1,
		SIDE_RECEIVER = 2,
	};

	// A number from the system's random source.
	static uint64_t DrawNumber();
	static void WriteHello(uint8_t* out, int32_t id, uint64_t receiverNumber);
	static void ReadHello(const uint8_t* in, int32_t& id, uint64_t& receiverNumber);
	static void WriteAnswer(uint8_t* out, uint64_t senderNumber, const CProof& proof);
	// The number at the front of an answer.
	static uint64_t ReadAnswerNumber(const uint8_t* answer);
	// One side's proof: a keyed digest, under the secret, of the side, the id and both numbers.
	static CProof MakeProof(ESide side, uint64_t secret, int32_t id, uint64_t receiverNumber, uint64_t senderNumber);
	// Whether the bytes are that proof; compared whole, so that the time taken tells nothing of how much was right.
	// A secret of 0 is no secret: nothing proves it.
	static bool IsProof(const uint8_t* bytes, ESide side, uint64_t secret, int32_t id, uint64_t receiverNumber,
		uint64_t senderNumber);
};
