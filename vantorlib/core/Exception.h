// The engine exception base: failures of platform services carry the raising source file, line and a description.
#pragma once

#include <string>

class CException
{
public:
	CException(const std::string& sourceFile, int line, const std::string& description);
	virtual ~CException();

	// The report text handlers log: "Exception in: <file>, line: <line>. Description: <description>".
	virtual std::string GetText() const;

	const std::string& GetSourceFile() const { return m_SourceFile; }
	int GetLine() const { return m_Line; }
	const std::string& GetDescription() const { return m_Description; }

private:
	int m_Line;
	std::string m_SourceFile;
	std::string m_Description;
};
