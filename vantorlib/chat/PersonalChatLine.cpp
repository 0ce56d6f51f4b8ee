/*
 * Keeps a message with its sender, its receivers and an all-users flag, and carries them through
 * script text. Writing and reading mirror each other: what one emits under a keyword the other
 * takes back under it, and the message is left to the base line.
 */
#include "chat/PersonalChatLine.h"

#include "core/InlineCodes.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CPersonalChatLine::CPersonalChatLine(std::string message, std::string user, std::vector<std::string> receivers, bool toAllUsers)
	: CChatLine(std::move(message))
	, m_ToAllUsers(toAllUsers)
	, m_User(std::move(user))
	, m_Receivers(std::move(receivers))
{
}

void CPersonalChatLine::WriteMembers(CScriptWriter& writer) const
{
	CChatLine::WriteMembers(writer);
	writer.WriteBool(KEYWORD_ALLUSERLIST, m_ToAllUsers);
	// A line read back without this keyword keeps its empty user, which GetText takes as no
	// sender.
	if (!m_User.empty())
		writer.WriteString(KEYWORD_USER, m_User);
	for (const std::string& receiver : m_Receivers)
		writer.WriteString(KEYWORD_USERSLIST, receiver);
}

void CPersonalChatLine::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ALLUSERLIST:
		reader.ReadBool(m_ToAllUsers);
		break;
	case KEYWORD_USER:
		reader.ReadString(m_User);
		break;
	// The keyword comes once per receiver, so each occurrence adds to the list in file order. A
	// failed read adds nothing.
	case KEYWORD_USERSLIST:
	{
		std::string receiver;
		if (reader.ReadString(receiver))
			m_Receivers.push_back(std::move(receiver));
		break;
	}
	default:
		CChatLine::ReadMember(reader, keyword);
		break;
	}
}

void CPersonalChatLine::LimitForeign()
{
	CChatLine::LimitForeign();
	m_User = LimitForeignText(std::move(m_User), MAX_FOREIGN_NAME);
	for (std::string& receiver : m_Receivers)
		receiver = LimitForeignText(std::move(receiver), MAX_FOREIGN_NAME);
}

int CPersonalChatLine::GetType() const
{
	return KEYWORD_PERSONALMESSAGE;
}

std::unique_ptr<CChatLine> CPersonalChatLine::Clone() const
{
	return std::make_unique<CPersonalChatLine>(*this);
}

std::string CPersonalChatLine::GetText() const
{
	// Without a user the message is returned as stored, codes included; otherwise both parts are
	// stripped.
	if (m_User.empty())
		return GetMessage();
	return CInlineCodes::Strip(m_User) + (m_ToAllUsers ? "*> " : "> ") + CInlineCodes::Strip(GetMessage());
}
