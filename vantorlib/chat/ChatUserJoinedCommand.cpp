/*
 * Enters a user into the chat list: name and id travel as named script values, and Execute hands
 * them to the chat window if this machine has one. The window, not this command, makes the name
 * unique and ignores an id it already knows.
 */
#include "chat/ChatUserJoinedCommand.h"

#include "chat/ChatText.h"
#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatUserJoinedCommand::CChatUserJoinedCommand()
	: CChatCommand(KEYWORD_CHAT_USER_JOINED)
{
}

CChatUserJoinedCommand::CChatUserJoinedCommand(std::string name, int32_t id)
	: CChatCommand(KEYWORD_CHAT_USER_JOINED)
	, m_Name(std::move(name))
	, m_Id(id)
{
}

void CChatUserJoinedCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_ID, m_Id);
	CCommand::WriteMembers(writer);
}

void CChatUserJoinedCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_NAME)
		reader.ReadString(m_Name);
	else if (keyword == KEYWORD_ID)
		reader.ReadInt(m_Id);
	else
		CCommand::ReadMember(reader, keyword);
}

void CChatUserJoinedCommand::Execute()
{
	// The name is cleaned here, on execution, so a name read from a script passes through it too.
	if (CChatWindow* chat = GetChat())
		chat->AddUser(m_Id, CleanChatText(m_Name, CHAT_MAX_NAME_LENGTH));
}

CCommand* CChatUserJoinedCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}
