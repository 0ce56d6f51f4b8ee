// A user joining a chat channel of the lobby server ("joinchannel"), with the channel's password.
#pragma once

#include "metaserver/MetaserverCommand.h"
#include "script/ObjectRef.h"

#include <cstdint>
#include <string>
#include <string_view>

class CJoinChannelCommand : public CMetaserverCommand
{
public:
	CJoinChannelCommand();
	CJoinChannelCommand(std::string channel, uint32_t userId, std::string channelPassword, std::string user, std::string_view password,
		const CObjectRef& handler);

	// The user fields, "user" (the sender's database id), "channel", "handler" and "password".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user, when the id is his, joins the channel of that name.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	uint32_t m_UserId = 0;
	std::string m_Channel;
	CObjectRef m_Handler;
	std::string m_ChannelPassword;
};
