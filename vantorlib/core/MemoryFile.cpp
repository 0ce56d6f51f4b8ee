/*
 * Reads and writes a byte buffer through the file interface. One position, counted in bytes,
 * serves both directions: reads start from it, while writes go to the buffer's end and merely
 * advance it. Without a buffer, reads fail and writes do nothing.
 */
#include "core/MemoryFile.h"

#include "core/ByteBuffer.h"
#include "core/FileException.h"

#include <cstring>

CMemoryFile::CMemoryFile(CByteBuffer* buffer, bool write, EFileMode mode, bool owns)
	: CFile(std::string(), mode, std::string())
	, m_Buffer(buffer)
	, m_Owns(owns)
{
	m_Write = write;
	if (mode != FILE_UTF16)
		return;
	if (!m_Buffer)
		throw CFileException("memoryfile", __LINE__, "Could not open file Memfile");
	if (write)
	{
		const std::uint8_t mark[2] = {0xFE, 0xFF};
		Append(mark, 2);
		return;
	}
	// Bytes FE FF combine to 0xFFFE and FF FE to 0xFEFF; both are accepted and skipped. Without a
	// mark the content is read as single bytes from position 0.
	if (m_Buffer->GetSize() >= 2)
	{
		const unsigned mark = (*m_Buffer)[0] | ((*m_Buffer)[1] << 8);
		if (mark == 0xFFFE || mark == 0xFEFF)
		{
			m_Position = 2;
			return;
		}
	}
	m_Wide = false;
}

CMemoryFile::~CMemoryFile()
{
	if (m_Owns)
		delete m_Buffer;
}

bool CMemoryFile::ReadNextChar(char& c)
{
	if (!m_Buffer)
		return false;
	const auto size = static_cast<std::int32_t>(m_Buffer->GetSize());
	if (!m_Wide)
	{
		// The position moves on even when the read fails.
		const std::int32_t at = m_Position++;
		if (at < 0 || at >= size)
			return false;
		c = static_cast<char>((*m_Buffer)[at]);
		return true;
	}
	// A wide file delivers one character per 16-bit unit, low byte first; a unit beyond one byte
	// has no single-byte form and is delivered as '?'.
	const std::int32_t at = m_Position;
	m_Position += 2;
	// Both bytes must be there: with 5 bytes left over from position 0, the unit at 4 is refused.
	if (at < 0 || at + 1 >= size)
		return false;
	const unsigned unit = (*m_Buffer)[at] | ((*m_Buffer)[at + 1] << 8);
	c = unit < 256 ? static_cast<char>(unit) : '?';
	return true;
}

bool CMemoryFile::ReadAll(CByteBuffer& target)
{
	if (!m_Buffer)
		return false;
	// Copies the whole buffer wherever the position stands, any mark included.
	target = CByteBuffer(m_Buffer->GetBytes());
	m_Position += static_cast<std::int32_t>(m_Buffer->GetSize());
	return true;
}

bool CMemoryFile::Read(void* data, std::int32_t size)
{
	if (!m_Buffer || size < 0 || m_Position < 0)
		return false;
	// Checked before copying, so a read delivers everything or leaves data and position untouched.
	// Adding as size_t keeps the sum from overflowing 32 bits.
	if (static_cast<std::size_t>(m_Position) + static_cast<std::size_t>(size) > m_Buffer->GetSize())
		return false;
	if (size > 0)
		std::memcpy(data, m_Buffer->GetData() + m_Position, static_cast<std::size_t>(size));
	m_Position += size;
	return true;
}

bool CMemoryFile::ReadText(CByteBuffer&)
{
	return true;
}

void CMemoryFile::Append(const void* data, std::size_t size)
{
	if (!m_Buffer)
		return;
	m_Buffer->Append(data, size);
	m_Position += static_cast<std::int32_t>(size);
}

void CMemoryFile::WriteString(const std::string& text)
{
	if (m_Wide)
	{
		const std::string units = ToWideUnits(text);
		Append(units.data(), units.size());
	}
	else
		Append(text.data(), text.size());
}

void CMemoryFile::WriteLong(std::int32_t value)
{
	if (!m_Buffer)
		return;
	m_Buffer->AppendLong(value);
	m_Position += 4;
}

void CMemoryFile::WriteByte(char byte)
{
	Append(&byte, 1);
}

void CMemoryFile::Write(const void* data, std::int32_t size)
{
	// A negative size would turn into a huge size_t, so it is dropped along with zero.
	if (size > 0)
		Append(data, static_cast<std::size_t>(size));
}

bool CMemoryFile::IsGood()
{
	// True while at least one byte remains ahead of the position.
	return m_Buffer && m_Position >= 0 && static_cast<std::size_t>(m_Position) < m_Buffer->GetSize();
}

bool CMemoryFile::Rewind()
{
	m_Position = 0;
	m_AtEnd = false;
	return true;
}

std::int32_t CMemoryFile::GetLength()
{
	return m_Buffer ? static_cast<std::int32_t>(m_Buffer->GetSize()) : 0;
}
