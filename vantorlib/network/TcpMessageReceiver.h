// Assembles the length-prefixed messages of the bulk-data stream from the bytes as they arrive. The
// memory of a message grows with its data, never more than one step ahead of it, whatever size its
// prefix claims.
#pragma once

#include "core/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CTcpMessageReceiver
{
public:
	// The most memory held ahead of the data that has arrived.
	static constexpr std::size_t GROWTH_STEP = 1024 * 1024;

	// Messages above the maximum size break the stream.
	explicit CTcpMessageReceiver(uint32_t maximumSize);

	// How many bytes come next for the size prefix or the message, at most the given limit.
	std::size_t GetWanted(std::size_t limit) const;
	// Takes bytes that arrived, no more than GetWanted gives. False, taking nothing, when they complete
	// a size prefix above the maximum; the stream cannot be followed after that.
	bool Take(const uint8_t* data, std::size_t length);

	// A size prefix has arrived and its message is not complete yet.
	bool IsInMessage() const { return m_PrefixBytes == PREFIX_SIZE && m_Received < m_MessageSize; }
	// The last message is complete and was not taken yet.
	bool IsComplete() const { return m_Complete; }
	// The completed message, once; it stays the receiver's until the next message replaces it.
	const CByteBuffer* TakeMessage();
	// Whether any message was completed since the receiver was made.
	bool HasCompletedAny() const { return m_CompletedAny; }

	// The announced size of the message being received or last received; 0 before any.
	uint32_t GetMessageSize() const { return m_MessageSize; }
	uint32_t GetBytesReceived() const { return m_Received; }
	// The size a refused prefix announced.
	uint32_t GetRefusedSize() const { return m_RefusedSize; }
	// Memory held for the message being received.
	std::size_t GetReservedBytes() const;
	// Forgets a size prefix or message that is partly received; a completed message stays.
	void Restart();

private:
	static constexpr int PREFIX_SIZE = 4;

	void StartMessage(uint32_t size);
	void TakeData(const uint8_t* data, std::size_t length);
	// Joins the pieces into the message, freeing each piece as it is copied.
	void Complete();

	uint32_t m_MaximumSize;
	uint8_t m_Prefix[PREFIX_SIZE] = {};
	int m_PrefixBytes = 0;
	uint32_t m_MessageSize = 0;
	uint32_t m_Received = 0;
	uint32_t m_RefusedSize = 0;
	// The message being received, in pieces of at most one growth step.
	std::vector<std::vector<uint8_t>> m_Pieces;
	CByteBuffer m_Message;
	bool m_Complete = false;
	bool m_CompletedAny = false;
};
