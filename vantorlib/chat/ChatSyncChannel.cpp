/*
 * Writes and reads one channel record. Reading goes by keyword, so a member that is absent keeps
 * its default, such as -1 for the id.
 */
#include "chat/ChatSyncChannel.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatSyncChannel::CChatSyncChannel(std::string name, std::vector<int32_t> members, int32_t id)
	: m_Name(std::move(name))
	, m_Members(std::move(members))
	, m_Id(id)
{
}

void CChatSyncChannel::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	// The order must be kept, as a channel's first member is its operator.
	writer.WriteIntList(KEYWORD_USERSLIST, m_Members, true);
	writer.WriteInt(KEYWORD_ID, m_Id);
}

void CChatSyncChannel::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_USERSLIST:
		reader.ReadIntList(m_Members);
		break;
	case KEYWORD_ID:
		reader.ReadInt(m_Id);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}
