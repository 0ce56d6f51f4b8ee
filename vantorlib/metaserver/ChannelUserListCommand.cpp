/*
 * Tells a client who is in the channel he joined. The command carries a reference to a handler
 * along with the names, and Execute uses that reference to find the object to tell, where a fixed
 * handler id would always reach the same one.
 */
#include "metaserver/ChannelUserListCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChannelUserListCommand::CChannelUserListCommand()
	: CMetaserverReply(KEYWORD_CHANNELUSERLIST, 0, 0)
{
}

CChannelUserListCommand::CChannelUserListCommand(const CObjectRef& handler, std::vector<std::string> users, std::string channel,
	uint32_t host, uint16_t port)
	: CMetaserverReply(KEYWORD_CHANNELUSERLIST, host, port)
	, m_Handler(handler)
	, m_Users(std::move(users))
	, m_Channel(std::move(channel))
{
}

void CChannelUserListCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_HANDLER, m_Handler);
	writer.WriteStringList(KEYWORD_USERSLIST, m_Users, false);
	writer.WriteString(KEYWORD_CHANNEL, m_Channel);
}

void CChannelUserListCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Members are told apart by key, so their order in the script doesn't matter. An empty user
	// list isn't written, and m_Users then stays as it was, empty in a fresh command.
	switch (keyword)
	{
	case KEYWORD_HANDLER:
		reader.ReadObject(m_Handler);
		break;
	case KEYWORD_USERSLIST:
		reader.ReadStringList(m_Users);
		break;
	case KEYWORD_CHANNEL:
		reader.ReadString(m_Channel);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChannelUserListCommand::Execute()
{
	// When no handler answers to the reference, the list is dropped without a word.
	if (CMetaserverHandler* handler = FindMetaserverHandler(m_Handler.GetPair()))
		handler->OnJoinedChannel(m_Users, m_Channel);
}

CCommand* CChannelUserListCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
