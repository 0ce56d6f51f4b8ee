// Fuzz target for the receiving end of the bulk-data stream: the bytes arrive in pieces of any size;
// messages come out whole and equal to what was sent, and the memory held for a message never runs
// more than one growth step ahead of its data, whatever its size prefix claims.

#include "core/ByteBuffer.h"
#include "network/TcpMessageReceiver.h"
#include "network/TcpSocket.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	// The first byte sets the piece size, as the socket hands the data over.
	const size_t piece = 1 + data[0] * 7;
	data += 1;
	size -= 1;
	CTcpMessageReceiver receiver(CTcpSocket::MAXIMUM_MESSAGE_SIZE);
	size_t at = 0;
	size_t messageStart = 0;
	while (at < size)
	{
		const bool readingPrefix = !receiver.IsInMessage();
		const size_t length = std::min(receiver.GetWanted(piece), size - at);
		if (length == 0)
			std::abort();
		if (!receiver.Take(data + at, length))
			return 0;
		if (readingPrefix && (receiver.IsInMessage() || receiver.IsComplete()))
			messageStart = at + length;
		at += length;
		if (receiver.GetReservedBytes() > receiver.GetBytesReceived() + CTcpMessageReceiver::GROWTH_STEP)
			std::abort();
		if (receiver.IsComplete())
		{
			const CByteBuffer* message = receiver.TakeMessage();
			if (message == nullptr || message->GetSize() != receiver.GetMessageSize() || message->GetSize() > at - messageStart)
				std::abort();
			if (message->GetSize() > 0 && std::memcmp(message->GetData(), data + at - message->GetSize(), message->GetSize()) != 0)
				std::abort();
		}
	}
	return 0;
}
