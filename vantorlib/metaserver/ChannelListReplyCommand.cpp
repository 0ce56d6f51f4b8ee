/*
 * Carries the lobby's channel records from server to client. WriteMembers turns them into script,
 * ReadMember rebuilds them on the other side, and Execute passes them to the channel handler. The
 * command owns its records and gives out plain pointers to them.
 */
#include "metaserver/ChannelListReplyCommand.h"

#include "metaserver/LobbyRecordList.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CChannelListReplyCommand::CChannelListReplyCommand()
	: CMetaserverReply(KEYWORD_CHANNELLISTREPLY, 0, 0)
{
}

CChannelListReplyCommand::CChannelListReplyCommand(uint32_t host, uint16_t port, std::vector<std::unique_ptr<CMetaserverChannel>> channels)
	: CMetaserverReply(KEYWORD_CHANNELLISTREPLY, host, port)
	, m_Channels(std::move(channels))
{
}

CChannelListReplyCommand::CChannelListReplyCommand(const CChannelListReplyCommand& other)
	: CMetaserverReply(other)
{
	// A unique_ptr can't be copied, so each record is made anew and the two commands share none.
	// No pointer in the list may be null, as each is dereferenced.
	for (const auto& channel : other.m_Channels)
		m_Channels.push_back(std::make_unique<CMetaserverChannel>(*channel));
}

// Defined here because the header only declares CMetaserverChannel, and deleting the records needs
// the full type.
CChannelListReplyCommand::~CChannelListReplyCommand() = default;

void CChannelListReplyCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	WriteLobbyRecordList(writer, KEYWORD_CHANNELLIST, KEYWORD_CHANNEL, m_Channels);
}

void CChannelListReplyCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CHANNELLIST)
		ReadLobbyRecordList(reader, m_Channels);
	else
		CCommand::ReadMember(reader, keyword);
}

std::vector<const CMetaserverChannel*> CChannelListReplyCommand::GetChannels() const
{
	// The pointers are borrowed: they hold only as long as this command and its records live.
	std::vector<const CMetaserverChannel*> channels;
	for (const auto& channel : m_Channels)
		channels.push_back(channel.get());
	return channels;
}

void CChannelListReplyCommand::Execute()
{
	if (CMetaserverHandler* handler = FindMetaserverHandler(CHANNEL_HANDLER_ID))
		handler->OnChannelList(GetChannels());
}

CCommand* CChannelListReplyCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
