/*
 * Carries the name and first members of a channel to be opened. Execute cleans the name, has the
 * chat window add a non-permanent channel, and passes the result on to OnNewChannel; without a
 * window nothing happens.
 */
#include "chat/ChatNewChannelCommand.h"

#include "chat/ChatText.h"
#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatNewChannelCommand::CChatNewChannelCommand()
	: CChatCommand(KEYWORD_CHAT_NEW_CHANNEL)
{
}

CChatNewChannelCommand::CChatNewChannelCommand(std::string name, std::vector<int32_t> members)
	: CChatCommand(KEYWORD_CHAT_NEW_CHANNEL)
	, m_Name(std::move(name))
	, m_Members(std::move(members))
{
}

void CChatNewChannelCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteIntList(KEYWORD_USERSLIST, m_Members, true);
	CCommand::WriteMembers(writer);
}

void CChatNewChannelCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_NAME)
		reader.ReadString(m_Name);
	else if (keyword == KEYWORD_USERSLIST)
		reader.ReadIntList(m_Members);
	else
		CCommand::ReadMember(reader, keyword);
}

void CChatNewChannelCommand::Execute()
{
	if (CChatWindow* chat = GetChat())
		chat->OnNewChannel(chat->AddChannel(CleanChatText(m_Name, CHAT_MAX_NAME_LENGTH), m_Members, false));
}

CCommand* CChatNewChannelCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}

bool CChatNewChannelCommand::IsAllowedFrom(int32_t machine) const
{
	// The empty test must come first, since front() on an empty vector is undefined. Machine 3 may
	// send {3, 7} but not {7, 3}, which would make 7 the operator.
	return !m_Members.empty() && m_Members.front() == machine;
}
