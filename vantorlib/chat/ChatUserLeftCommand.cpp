/*
 * Removes a user from the whole chat: a single id travels as a named script value, and Execute
 * passes it to the chat window, if there is one.
 */
#include "chat/ChatUserLeftCommand.h"

#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatUserLeftCommand::CChatUserLeftCommand()
	: CChatCommand(KEYWORD_CHAT_USER_LEFT)
{
}

CChatUserLeftCommand::CChatUserLeftCommand(int32_t id)
	: CChatCommand(KEYWORD_CHAT_USER_LEFT)
	, m_Id(id)
{
}

void CChatUserLeftCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_ID, m_Id);
	CCommand::WriteMembers(writer);
}

void CChatUserLeftCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_ID)
		reader.ReadInt(m_Id);
	else
		CCommand::ReadMember(reader, keyword);
}

void CChatUserLeftCommand::Execute()
{
	// A repeated command does no harm, since RemoveUser returns at once for an id it does not
	// know.
	if (CChatWindow* chat = GetChat())
		chat->RemoveUser(m_Id);
}

CCommand* CChatUserLeftCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}
