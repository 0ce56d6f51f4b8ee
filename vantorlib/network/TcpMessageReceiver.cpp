/*
 * Cuts a stream that arrives in runs of varying length into whole messages, each led by a 4-byte
 * size. The caller asks GetWanted how much to read, hands that to Take and picks up a finished
 * message with TakeMessage. m_PrefixBytes tells the two phases apart: below 4 the size is still
 * arriving, at 4 the data is, and Complete sets it back to 0 for the next message.
 */
#include "network/TcpMessageReceiver.h"

#include <algorithm>
#include <cstring>

CTcpMessageReceiver::CTcpMessageReceiver(uint32_t maximumSize)
	: m_MaximumSize(maximumSize)
{
}

std::size_t CTcpMessageReceiver::GetWanted(std::size_t limit) const
{
	if (m_PrefixBytes < PREFIX_SIZE)
		return std::min<std::size_t>(limit, PREFIX_SIZE - m_PrefixBytes);
	return std::min<std::size_t>(limit, m_MessageSize - m_Received);
}

bool CTcpMessageReceiver::Take(const uint8_t* data, std::size_t length)
{
	if (m_PrefixBytes < PREFIX_SIZE)
	{
		const std::size_t taken = std::min<std::size_t>(length, PREFIX_SIZE - m_PrefixBytes);
		// Put together in a copy, so that a refused size leaves m_Prefix and m_PrefixBytes as they
		// were.
		uint8_t prefix[PREFIX_SIZE];
		std::memcpy(prefix, m_Prefix, PREFIX_SIZE);
		std::memcpy(prefix + m_PrefixBytes, data, taken);
		if (m_PrefixBytes + static_cast<int>(taken) == PREFIX_SIZE)
		{
			// Little-endian, as the sending machine writes it.
			const uint32_t size = static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
				static_cast<uint32_t>(prefix[2]) << 16 | static_cast<uint32_t>(prefix[3]) << 24;
			if (size > m_MaximumSize)
			{
				m_RefusedSize = size;
				return false;
			}
			m_PrefixBytes = PREFIX_SIZE;
			StartMessage(size);
		}
		else
		{
			std::memcpy(m_Prefix, prefix, PREFIX_SIZE);
			m_PrefixBytes += static_cast<int>(taken);
		}
		data += taken;
		length -= taken;
	}
	if (length > 0)
		TakeData(data, length);
	return true;
}

void CTcpMessageReceiver::StartMessage(uint32_t size)
{
	m_MessageSize = size;
	m_Received = 0;
	m_Pieces.clear();
	// A finished message that nobody took is given up here, once the size of the next one is
	// known.
	m_Complete = false;
	if (size == 0)
		Complete();
}

void CTcpMessageReceiver::TakeData(const uint8_t* data, std::size_t length)
{
	length = std::min<std::size_t>(length, m_MessageSize - m_Received);
	while (length > 0)
	{
		if (m_Pieces.empty() || m_Pieces.back().size() == m_Pieces.back().capacity())
		{
			// A message of 2.5 MiB is held in pieces of 1, 1 and 0.5 MiB, each reserved when the
			// one before is full.
			m_Pieces.emplace_back();
			m_Pieces.back().reserve(std::min<std::size_t>(GROWTH_STEP, m_MessageSize - m_Received));
		}
		std::vector<uint8_t>& piece = m_Pieces.back();
		// Filling up to the capacity and no further keeps the insert from reallocating the piece.
		const std::size_t taken = std::min(length, piece.capacity() - piece.size());
		piece.insert(piece.end(), data, data + taken);
		m_Received += static_cast<uint32_t>(taken);
		data += taken;
		length -= taken;
	}
	if (m_Received == m_MessageSize)
		Complete();
}

void CTcpMessageReceiver::Complete()
{
	m_Message = CByteBuffer::WithCapacity(m_MessageSize);
	for (std::vector<uint8_t>& piece : m_Pieces)
	{
		m_Message.Append(piece.data(), piece.size());
		// clear() would keep the piece's memory; swapping with an empty vector gives it back.
		std::vector<uint8_t>().swap(piece);
	}
	m_Pieces.clear();
	m_PrefixBytes = 0;
	m_Complete = true;
	m_CompletedAny = true;
}

const CByteBuffer* CTcpMessageReceiver::TakeMessage()
{
	if (!m_Complete)
		return nullptr;
	m_Complete = false;
	return &m_Message;
}

std::size_t CTcpMessageReceiver::GetReservedBytes() const
{
	std::size_t reserved = 0;
	for (const std::vector<uint8_t>& piece : m_Pieces)
		reserved += piece.capacity();
	return reserved;
}

void CTcpMessageReceiver::Restart()
{
	// Asked before m_PrefixBytes is reset, because IsInMessage reads it.
	if (IsInMessage())
	{
		m_Pieces.clear();
		m_Received = 0;
		m_MessageSize = 0;
	}
	m_PrefixBytes = 0;
}
