/*
 * Copies a block from a reader token by token into text, and later feeds that text to an object
 * through a reader of its own. Line breaks are rebuilt from the token lines, so Read and ReadInto
 * must agree on the starting line for errors to point at the right place.
 */
#include "country/ScriptBlockText.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <string>

namespace
{
// The token as the text form writes it: words as they are, other text quoted.
std::string TokenText(const CToken& token)
{
	if (token.type == TOKEN_STRING)
		return CScriptWriter::ToTextWord(token.text);
	return token.text;
}
}

void CScriptBlockText::Read(CScriptReader& reader)
{
	Clear();
	m_FileName = reader.GetFileName();
	m_Line = reader.GetLine();
	CLexer& lexer = reader.GetLexer();
	// The block's own opening brace is already behind the reader, so the brace that brings depth
	// to 0 ends it and is not kept.
	int depth = 1;
	int line = m_Line;
	while (lexer.Next())
	{
		const CToken& token = lexer.GetToken();
		if (token.type == TOKEN_OPEN_BRACE && ++depth > CScriptReader::MAX_DEPTH)
		{
			lexer.Stop("Blocks nested deeper than " + std::to_string(CScriptReader::MAX_DEPTH));
			break;
		}
		if (token.type == TOKEN_CLOSE_BRACE && --depth == 0)
			break;
		const int tokenLine = lexer.GetLine();
		if (tokenLine > line)
		{
			m_Text.append(static_cast<std::size_t>(tokenLine - line), '\n');
			line = tokenLine;
		}
		else if (!m_Text.empty())
		{
			m_Text += ' ';
		}
		m_Text += TokenText(token);
	}
}

void CScriptBlockText::Clear()
{
	m_Text.clear();
	m_FileName.clear();
	m_Line = 0;
}

void CScriptBlockText::ReadInto(CPersistent& object) const
{
	auto* file = new CMemoryFile(new CByteBuffer(m_Text.data(), m_Text.size()), false, FILE_TEXT, true);
	file->SetName(m_FileName);
	file->SetLine(m_Line);
	CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
	object.Read(reader);
}
