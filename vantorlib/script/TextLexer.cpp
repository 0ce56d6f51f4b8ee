#include "script/TextLexer.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/VfsFile.h"
#include "script/KeywordRegistry.h"
#include "script/ScriptCharacters.h"

#include <memory>

namespace
{
	inline bool IsDigit(char c)
	{
		return c >= '0' && c <= '9';
	}

	int PunctuationType(char c)
	{
		switch (c)
		{
		case '=': return TOKEN_EQUALS;
		case '{': return TOKEN_OPEN_BRACE;
		case '}': return TOKEN_CLOSE_BRACE;
		case '(': return TOKEN_OPEN_PAREN;
		case ')': return TOKEN_CLOSE_PAREN;
		case ',': return TOKEN_COMMA;
		default: return TOKEN_NONE;
		}
	}
}

namespace
{
	// The whole file read at once into a memory file that owns the bytes.
	CFile* LoadIntoMemory(const std::string& fileName)
	{
		auto buffer = std::make_unique<CByteBuffer>();
		{
			CVfsFile file(fileName, FILE_BINARY, false, "rb");
			buffer->AppendFromFile(file);
		}
		auto memory = std::make_unique<CMemoryFile>(buffer.release(), false, FILE_TEXT, true);
		memory->SetName(fileName);
		return memory.release();
	}
}

CTextLexer::CTextLexer(const std::string& fileName)
	: CLexer(LoadIntoMemory(fileName), true)
{
}

CTextLexer::CTextLexer(CFile* file, bool ownsFile)
	: CLexer(file, ownsFile)
{
}

bool CTextLexer::Read(char& c)
{
	c = m_File->ReadChar();
	return !(c == -1 && m_File->IsAtEnd());
}

void CTextLexer::PushBack()
{
	m_File->SetUnget(true);
}

bool CTextLexer::Next()
{
	bool result = false;
	if (TakePushedBack(result))
		return result;
	if (m_Stopped)
		return false;
	for (;;)
	{
		char c = 0;
		do
		{
			if (!Read(c))
				return false;
		} while (IsScriptSpace(c));

		if (c == '!' || c == '#' || c == ';')
		{
			SkipComment();
			continue;
		}
		if (c == '"')
			return ReadQuoted();
		if (int punctuation = PunctuationType(c))
		{
			m_Current.type = punctuation;
			m_Current.text.assign(1, c);
			return true;
		}
		return ReadWord(c);
	}
}

void CTextLexer::SkipComment()
{
	char c = 0;
	while (Read(c) && c != '\n')
	{
	}
}

bool CTextLexer::ReadQuoted()
{
	std::string& text = m_Current.text;
	text.clear();
	char c = 0;
	while (Read(c))
	{
		if (c == '"')
		{
			// A doubled quote inside a string stands for one quote character.
			if (!Read(c))
				break;
			if (c != '"')
			{
				// White space after a string is dropped as after a word, so no line feed is read twice.
				if (!IsScriptSpace(c))
					PushBack();
				break;
			}
		}
		// A line end inside a string reads as a line feed, however the file wrote it: a text file on
		// disc writes carriage return and line feed, a file in memory the line feed alone.
		if (c == '\n')
		{
			while (!text.empty() && text.back() == '\r')
				text.pop_back();
		}
		if (text.size() == CToken::MAX_TEXT)
			return TooLong();
		text.push_back(c);
	}
	m_Current.type = TOKEN_STRING;
	return true;
}

bool CTextLexer::ReadWord(char first)
{
	std::string& text = m_Current.text;
	text.assign(1, first);
	char c = 0;
	while (Read(c))
	{
		if (IsScriptSpace(c))
			break;
		if (IsScriptDelimiter(c))
		{
			PushBack();
			break;
		}
		if (text.size() == CToken::MAX_TEXT)
			return TooLong();
		text.push_back(c);
	}

	if (IsDigit(first) || first == '-')
	{
		m_Current.type = TOKEN_INT;
		return true;
	}
	if (int keyword = FindKeyword(text))
	{
		m_Current.type = keyword;
		return true;
	}
	bool numeric = true;
	for (char ch : text)
	{
		if (!IsDigit(ch) && ch != '.' && ch != '-')
		{
			numeric = false;
			break;
		}
	}
	m_Current.type = numeric ? TOKEN_INT : TOKEN_STRING;
	return true;
}

bool CTextLexer::TooLong()
{
	return Stop("Token longer than " + std::to_string(CToken::MAX_TEXT) + " characters");
}
