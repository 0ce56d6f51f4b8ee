/*
 * Feeds a native file to its reader one character at a time from a fixed buffer, refilled from the
 * stream when used up. The constructor opens the stream or throws, and the destructor closes it.
 * Content comes out through ReadNextChar only.
 */
#include "core/BufferedDiscFile.h"

#include "core/DiscFile.h"
#include "core/FileException.h"

CBufferedDiscFile::CBufferedDiscFile(const std::string& name, EFileMode mode, bool, std::string modeText)
	: CFile(name, mode, modeText)
{
	m_Write = false;
	m_Binary = false;
	m_Wide = false;
	m_Stream = std::fopen(ToNativePath(name).c_str(), "rb");
	if (!m_Stream)
		throw CFileException("discfile", __LINE__, "Could not open file: " + name);
}

CBufferedDiscFile::~CBufferedDiscFile()
{
	if (m_Stream)
		std::fclose(m_Stream);
}

bool CBufferedDiscFile::ReadNextChar(char& c)
{
	// The index starts at the buffer size, so the first call fills the buffer. After a short fill
	// it stops at the count and no refill follows: a file of 20500 bytes is read as 20480, then
	// 20, then false from there on.
	if (m_Index == kBufferSize)
	{
		m_Count = static_cast<std::int32_t>(std::fread(m_Buffer, 1, kBufferSize, m_Stream));
		m_Index = 0;
	}
	if (m_Index >= m_Count)
		return false;
	c = m_Buffer[m_Index++];
	return true;
}

bool CBufferedDiscFile::ReadAll(CByteBuffer&)
{
	return true;
}

bool CBufferedDiscFile::Read(void*, std::int32_t)
{
	return true;
}

bool CBufferedDiscFile::ReadText(CByteBuffer&)
{
	return true;
}

void CBufferedDiscFile::WriteString(const std::string&)
{
}

void CBufferedDiscFile::WriteLong(std::int32_t)
{
}

void CBufferedDiscFile::WriteByte(char)
{
}

void CBufferedDiscFile::Write(const void*, std::int32_t)
{
}

bool CBufferedDiscFile::IsGood()
{
	// Buffered characters count even when the stream has hit its end, as it does on the first fill
	// of a short file.
	if (m_Count != 0 && m_Index < m_Count)
		return true;
	return !std::feof(m_Stream) && !std::ferror(m_Stream);
}

bool CBufferedDiscFile::Seek(std::int32_t)
{
	return true;
}

bool CBufferedDiscFile::Rewind()
{
	return true;
}

bool CBufferedDiscFile::Flush()
{
	return true;
}

std::int32_t CBufferedDiscFile::GetLength()
{
	return 0;
}
