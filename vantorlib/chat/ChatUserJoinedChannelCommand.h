// "chat_user_joined_channel": the operator of a channel invites a user into it.
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>

class CChatUserJoinedChannelCommand : public CChatCommand
{
public:
	CChatUserJoinedChannelCommand();
	CChatUserJoinedChannelCommand(int32_t id, int32_t channel);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// Only from the operator of the channel.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	int32_t m_Id = -1;
	int32_t m_Channel = -1;
};
