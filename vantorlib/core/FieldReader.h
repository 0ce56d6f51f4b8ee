// Reads ';'-separated fields line by line, as the map's definition files are written.
#pragma once

#include <memory>
#include <string>

class CFile;

class CFieldReader
{
public:
	// Takes the file over and deletes it with the reader.
	explicit CFieldReader(CFile* file);
	virtual ~CFieldReader();
	CFieldReader(const CFieldReader&) = delete;
	CFieldReader& operator=(const CFieldReader&) = delete;

	// Passes n line ends; false when the file ends first.
	bool SkipLines(int n);
	// Reads up to the next ';' or line end. At the end of the file the field ends in one extra
	// character of value 0 and the result is false.
	bool ReadField(std::string& out);
	// A field's decimal value by atoi rules; false, out unchanged, at the end of the file.
	bool ReadInt(int& out);
	// Whether the last field read ended its line (or the file) rather than at a ';'.
	bool IsLineEnd() const { return m_LineEnd; }
	// The line the reader stands on, from 1.
	int GetLine() const;

private:
	// The next byte, or false at the end of the file; a byte 0xFF is data like any other.
	bool ReadChar(char& c);

	std::unique_ptr<CFile> m_File;
	bool m_LineEnd = true;
};
