/*
 * Splits a file into fields one character at a time; every read goes through ReadChar, which tells
 * data from the end.
 */
#include "core/FieldReader.h"

#include "core/File.h"

#include <cstdlib>

CFieldReader::CFieldReader(CFile* file)
	: m_File(file)
{
}

CFieldReader::~CFieldReader() = default;

bool CFieldReader::ReadChar(char& c)
{
	c = m_File->ReadChar();
	// Asked after the read, because only a read that finds no data sets the end mark.
	return !m_File->IsAtEnd();
}

bool CFieldReader::SkipLines(int n)
{
	char c = 0;
	for (int passed = 0; passed < n;)
	{
		if (!ReadChar(c))
			return false;
		if (c == '\n')
			++passed;
	}
	return true;
}

bool CFieldReader::ReadField(std::string& out)
{
	out.clear();
	char c = 0;
	while (ReadChar(c))
	{
		if (c == ';' || c == '\n')
		{
			m_LineEnd = c == '\n';
			return true;
		}
		out += c;
	}
	out += '\0';
	m_LineEnd = true;
	return false;
}

int CFieldReader::GetLine() const
{
	return m_File->GetLine();
}

bool CFieldReader::ReadInt(int& out)
{
	std::string field;
	// A number cut off by the end of the file is dropped, though its digits were read.
	if (!ReadField(field))
		return false;
	out = std::atoi(field.c_str());
	return true;
}
