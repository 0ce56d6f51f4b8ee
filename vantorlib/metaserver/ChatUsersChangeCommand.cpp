/*
 * Tells a channel's members that one user came or went. One command serves both cases, with a
 * single flag to tell them apart, and Execute passes user, channel and flag to the channel handler
 * if there is one.
 */
#include "metaserver/ChatUsersChangeCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatUsersChangeCommand::CChatUsersChangeCommand()
	: CMetaserverReply(KEYWORD_CHATUSERSCHANGE, 0, 0)
{
}

CChatUsersChangeCommand::CChatUsersChangeCommand(bool joined, std::string user, std::string channel, uint32_t host, uint16_t port)
	: CMetaserverReply(KEYWORD_CHATUSERSCHANGE, host, port)
	, m_User(std::move(user))
	, m_Joined(joined)
	, m_Channel(std::move(channel))
{
}

void CChatUsersChangeCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_USER, m_User);
	writer.WriteBool(KEYWORD_TYPE, m_Joined);
	writer.WriteString(KEYWORD_CHANNEL, m_Channel);
}

void CChatUsersChangeCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Without a "type" key m_Joined keeps its default, false, so the change counts as a leave.
	switch (keyword)
	{
	case KEYWORD_USER:
		reader.ReadString(m_User);
		break;
	case KEYWORD_TYPE:
		reader.ReadBool(m_Joined);
		break;
	case KEYWORD_CHANNEL:
		reader.ReadString(m_Channel);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChatUsersChangeCommand::Execute()
{
	// User and channel are both strings, so swapping them would still compile. A script with
	// "type" yes ends here as a call with true, for a user who joined.
	if (CMetaserverHandler* handler = FindMetaserverHandler(CHANNEL_HANDLER_ID))
		handler->OnChannelUserChanged(m_User, m_Channel, m_Joined);
}

CCommand* CChatUsersChangeCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
