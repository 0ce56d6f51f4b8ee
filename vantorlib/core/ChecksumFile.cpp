#include "core/ChecksumFile.h"

#include "core/ByteBuffer.h"

#include <algorithm>
#include <cstring>

CChecksumFile::CChecksumFile()
	: CFile(std::string(), FILE_BINARY, std::string())
{
	m_Write = true;
}

std::uint32_t CChecksumFile::GetValue()
{
	Fold();
	return m_Sum.Value();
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

bool CChecksumFile::ReadNextChar(char&)
{
	return false;
}

void CChecksumFile::WriteString(const std::string& text)
{
	Append(text.data(), text.size());
}

void CChecksumFile::WriteLong(std::int32_t value)
{
	const auto bytes = CByteBuffer::LongBytes(value);
	Append(bytes.data(), bytes.size());
}

void CChecksumFile::WriteByte(char byte)
{
	Append(&byte, 1);
}

void CChecksumFile::Write(const void* data, std::int32_t size)
{
	if (size > 0)
		Append(data, static_cast<std::size_t>(size));
}

void CChecksumFile::Append(const void* data, std::size_t size)
{
	m_Length += static_cast<std::int32_t>(size);
	const auto* bytes = static_cast<const std::uint8_t*>(data);
	while (size > 0)
	{
		if (m_Used == m_Block.size())
			Fold();
		const std::size_t count = std::min(size, m_Block.size() - m_Used);
		std::memcpy(m_Block.data() + m_Used, bytes, count);
		m_Used += count;
		bytes += count;
		size -= count;
	}
}

void CChecksumFile::Fold()
{
	m_Sum.Add(m_Block.data(), m_Used);
	m_Used = 0;
}
