/*
 * WriteString, WriteLong and WriteByte funnel into Write, which gathers small pieces in m_Pending
 * and hands large ones straight to m_Sum. SumPending has to run before anything else is added to
 * m_Sum, so that bytes are summed in the order they were written. Reads fail at once.
 */
#include "core/ChecksumFile.h"

#include "core/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

CChecksumFile::CChecksumFile()
	: CFile("checksum", FILE_BINARY, "wb")
{
	m_Write = true;
	m_PutNext = m_Pending.data();
	m_PutEnd = m_Pending.data() + m_Pending.size();
}

bool CChecksumFile::ReadAll(CByteBuffer&)
{
	return false;
}

bool CChecksumFile::Read(void*, std::int32_t)
{
	return false;
}

bool CChecksumFile::ReadText(CByteBuffer&)
{
	return false;
}

void CChecksumFile::WriteString(const std::string& text)
{
	Write(text.data(), static_cast<std::int32_t>(text.size()));
}

void CChecksumFile::WriteLong(std::int32_t value)
{
	const auto bytes = CByteBuffer::LongBytes(value);
	Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void CChecksumFile::WriteByte(char byte)
{
	Write(&byte, 1);
}

void CChecksumFile::Write(const void* data, std::int32_t size)
{
	if (size <= 0)
		return;
	const auto* bytes = static_cast<const std::uint8_t*>(data);
	const auto count = static_cast<std::size_t>(size);
	// With 4090 bytes pending, a write of 10 would reach 4100, past 4096, so the pending bytes are
	// summed first; a write of 6 still fits.
	if (GetPendingSize() + count > PENDING_BYTES)
		SumPending();
	if (count >= PENDING_BYTES)
	{
		m_Sum.Add(bytes, count);
		m_Size += size;
		return;
	}
	std::memcpy(m_PutNext, bytes, count);
	m_PutNext += count;
}

bool CChecksumFile::WriteSummed(const SChecksum& sum, std::uint64_t size)
{
	SumPending();
	m_Sum.Append(sum, size);
	m_Size += static_cast<std::int64_t>(size);
	return true;
}

void CChecksumFile::SumPending()
{
	m_Sum.Add(m_Pending.data(), GetPendingSize());
	m_Size += static_cast<std::int64_t>(GetPendingSize());
	m_PutNext = m_Pending.data();
}

CFile::SChecksum CChecksumFile::GetSum() const
{
	// Works on a copy, so asking for the sum midway leaves m_Sum and the pending bytes as they
	// were.
	SChecksum sum = m_Sum;
	sum.Add(m_Pending.data(), GetPendingSize());
	return sum;
}

bool CChecksumFile::IsGood()
{
	return false;
}

std::int32_t CChecksumFile::GetLength()
{
	// A size past 2147483647 is reported as that value instead of wrapping to a negative one.
	return static_cast<std::int32_t>(std::min<std::int64_t>(GetSize(), std::numeric_limits<std::int32_t>::max()));
}

bool CChecksumFile::ReadNextChar(char&)
{
	return false;
}
