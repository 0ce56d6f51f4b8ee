#include "core/File.h"

CFile::CFile(std::string name, EFileMode mode, std::string)
	: m_Mode(mode)
	, m_Wide(mode == FILE_UTF16)
	, m_Binary(mode == FILE_BINARY)
	, m_Name(std::move(name))
{
}

CFile::~CFile() = default;

char CFile::ReadChar()
{
	if (m_Current == '\n')
		++m_Line;
	if (m_Unget)
	{
		m_Unget = false;
		return m_Current;
	}
	char c;
	if (ReadNextChar(c))
	{
		m_Current = c;
		return c;
	}
	m_AtEnd = true;
	m_Current = -1;
	return -1;
}

bool CFile::Seek(std::int32_t)
{
	return false;
}

void CFile::SeekToEnd()
{
}

bool CFile::Rewind()
{
	return false;
}

bool CFile::Flush()
{
	return false;
}

void* CFile::GetHandle()
{
	return nullptr;
}

std::uint32_t CFile::GetChecksum(std::int32_t)
{
	return 0;
}

void CFile::SChecksum::Add(const std::uint8_t* data, std::size_t size)
{
	for (std::size_t i = 0; i < size; ++i)
	{
		a += data[i];
		if (a > 65535)
			a -= 65535;
		b += a;
		if (b > 65535)
			b -= 65535;
	}
}

std::string CFile::ToTextLineEnds(const char* data, std::size_t size)
{
	std::string text;
	text.reserve(size + size / 16);
	for (std::size_t i = 0; i < size; ++i)
	{
		if (data[i] == '\n')
			text += '\r';
		text += data[i];
	}
	return text;
}

std::string CFile::ToWideUnits(const std::string& text)
{
	std::string units;
	units.reserve(text.size() * 2);
	for (char c : text)
	{
		units += c;
		units += static_cast<signed char>(c) < 0 ? '\xFF' : '\0';
	}
	return units;
}
