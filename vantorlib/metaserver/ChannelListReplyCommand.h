// The lobby server's list of its chat channels ("channellistreply"), for the lobby client's channel
// handler.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <memory>
#include <vector>

class CMetaserverChannel;

class CChannelListReplyCommand : public CMetaserverReply
{
public:
	CChannelListReplyCommand();
	// Takes the channel records over.
	CChannelListReplyCommand(uint32_t host, uint16_t port, std::vector<std::unique_ptr<CMetaserverChannel>> channels);
	// Copies the channel records.
	CChannelListReplyCommand(const CChannelListReplyCommand& other);
	~CChannelListReplyCommand() override;

	// The base members, then "channellist" with one "channel" entry a channel, only when not empty.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the channels to the channel handler.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	std::vector<const CMetaserverChannel*> GetChannels() const;

private:
	std::vector<std::unique_ptr<CMetaserverChannel>> m_Channels;
};
