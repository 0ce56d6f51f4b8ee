/*
 * Stores a line's message, and reads and writes it as a single member; other keywords go to the
 * base class.
 */
#include "chat/ChatLine.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatLine::CChatLine(std::string message)
	: m_Message(std::move(message))
{
}

void CChatLine::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_MESSAGE, m_Message);
}

void CChatLine::LimitForeign()
{
	m_Message = LimitForeignText(std::move(m_Message), MAX_FOREIGN_MESSAGE);
}

std::string CChatLine::LimitForeignText(std::string text, size_t cap)
{
	// Erased before the cut, so escapes do not use up the cap: 503 bytes with 3 escapes keep all
	// 500 others.
	std::erase(text, '\xA7');
	if (text.size() > cap)
		text.resize(cap);
	return text;
}

void CChatLine::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_MESSAGE)
		reader.ReadString(m_Message);
	else
		CPersistent::ReadMember(reader, keyword);
}
