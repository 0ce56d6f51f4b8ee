/*
 * Keeps where and why a failure was raised, and joins those parts into one report line on request.
 */
#include "core/Exception.h"

CException::CException(const std::string& sourceFile, int line, const std::string& description)
	: m_Line(line)
	, m_SourceFile(sourceFile)
	, m_Description(description)
{
}

CException::~CException() = default;

std::string CException::GetText() const
{
	return "Exception in: " + m_SourceFile + ", line: " + std::to_string(m_Line) + ". Description: " + m_Description;
}
