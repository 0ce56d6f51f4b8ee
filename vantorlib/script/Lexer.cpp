/*
 * Holds the part of tokenizing that the derived readers share: one token of look-ahead over their
 * Next, the file's ownership, and the final stop on broken data.
 */
#include "script/Lexer.h"

#include "core/File.h"
#include "core/Log.h"
#include "script/KeywordRegistry.h"

CLexer::CLexer(CFile* file, bool ownsFile)
	: m_File(file)
	, m_OwnsFile(ownsFile)
{
	EnsureKeywordLookup();
}

CLexer::~CLexer()
{
	if (m_OwnsFile)
		delete m_File;
}

bool CLexer::Peek()
{
	// A second Peek before Next reads nothing more and repeats the first result.
	if (!m_PushedBack)
	{
		m_LastResult = Next();
		if (!m_LastResult)
			m_Current.type = TOKEN_END;
		m_PushedBack = true;
	}
	return m_LastResult;
}

bool CLexer::SkipEquals()
{
	if (!Peek() || m_Current.type != TOKEN_EQUALS)
		return false;
	Next();
	return true;
}

bool CLexer::AtBlockEnd()
{
	return !Peek() || m_Current.type == TOKEN_CLOSE_BRACE || m_Current.type == TOKEN_END;
}

const std::string& CLexer::GetFileName() const
{
	return m_File ? m_File->GetName() : m_Name;
}

int CLexer::GetLine() const
{
	return m_File ? m_File->GetLine() : 0;
}

bool CLexer::Stop(const std::string& reason)
{
	if (!m_Stopped)
	{
		m_StopReason = reason;
		m_StopLine = GetLine();
		CLog("lexer", __LINE__, LOG_VANTOR_ERROR)
			<< "Error: " << reason << " in file: \"" << GetFileName() << "\" near line: " << GetLine() << std::endl;
	}
	m_Stopped = true;
	// A peeked token is dropped, so that it cannot be delivered after the stop.
	m_PushedBack = false;
	++m_TokenNumber;
	m_Current.type = TOKEN_END;
	return false;
}
