/*
 * Extends the personal line with an identity and a name and leaves the rest to the base class.
 * Writing puts the base members first, and reading passes a keyword it doesn't handle down to the
 * base reader, so each class deals with its own fields only. The display text is built on demand
 * from the stored fields.
 */
#include "chat/CountryChatLine.h"

#include "core/InlineCodes.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCountryChatLine::CCountryChatLine(int32_t identity, std::string name, std::string message, std::string user,
	std::vector<std::string> receivers, bool toAllUsers)
	: CPersonalChatLine(std::move(message), std::move(user), std::move(receivers), toAllUsers)
	, m_Identity(identity)
	, m_Name(std::move(name))
{
}

void CCountryChatLine::WriteMembers(CScriptWriter& writer) const
{
	CPersonalChatLine::WriteMembers(writer);
	writer.WriteInt(KEYWORD_IDENTITY, m_Identity);
	writer.WriteString(KEYWORD_NAME, m_Name);
}

void CCountryChatLine::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_IDENTITY:
		reader.ReadInt(m_Identity);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	default:
		CPersonalChatLine::ReadMember(reader, keyword);
		break;
	}
}

int CCountryChatLine::GetType() const
{
	return KEYWORD_COUNTRYCHAT;
}

std::unique_ptr<CChatLine> CCountryChatLine::Clone() const
{
	return std::make_unique<CCountryChatLine>(*this);
}

std::string CCountryChatLine::GetText() const
{
	if (m_Name.empty())
		return CPersonalChatLine::GetText();
	// Codes are stripped from the copies shown, not from the fields. The star marks a line to
	// chosen receivers here, whereas the personal text puts it on a line to all users.
	return CInlineCodes::Strip(GetUser()) + " (" + CInlineCodes::Strip(m_Name) + ")" + (IsToAllUsers() ? ": " : "*: ") + CInlineCodes::Strip(GetMessage());
}
