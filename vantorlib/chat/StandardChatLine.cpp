/*
 * Adds an optional sender to the base line, in storage as in display. An empty user stands for no
 * sender throughout: it is not written, and the text is then the bare message.
 */
#include "chat/StandardChatLine.h"

#include "core/InlineCodes.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CStandardChatLine::CStandardChatLine(std::string message, std::string user)
	: CChatLine(std::move(message))
	, m_User(std::move(user))
{
}

void CStandardChatLine::WriteMembers(CScriptWriter& writer) const
{
	CChatLine::WriteMembers(writer);
	if (!m_User.empty())
		writer.WriteString(KEYWORD_USER, m_User);
}

void CStandardChatLine::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_USER)
		reader.ReadString(m_User);
	else
		CChatLine::ReadMember(reader, keyword);
}

void CStandardChatLine::LimitForeign()
{
	CChatLine::LimitForeign();
	m_User = LimitForeignText(std::move(m_User), MAX_FOREIGN_NAME);
}

int CStandardChatLine::GetType() const
{
	return KEYWORD_STANDARDCHATMESSAGE;
}

std::unique_ptr<CChatLine> CStandardChatLine::Clone() const
{
	return std::make_unique<CStandardChatLine>(*this);
}

std::string CStandardChatLine::GetText() const
{
	if (m_User.empty())
		return GetMessage();
	// Stripping comes before the colour codes are added, so only the added ones remain. Each hex
	// escape ends by itself, as Y and ! are no hex digits; a letter from A to F there would be
	// read into the escape.
	return "\xA7Y" + CInlineCodes::Strip(m_User) + "\xA7!: " + CInlineCodes::Strip(GetMessage());
}
