// "chat_user_left_channel": a user leaves a channel, or its operator removes him (kick and ban are one).
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>

class CChatUserLeftChannelCommand : public CChatCommand
{
public:
	CChatUserLeftChannelCommand();
	// By is the user who removed him, the user himself when he left.
	CChatUserLeftChannelCommand(int32_t id, int32_t channel, int32_t by);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A user leaves in his own name; only the channel's operator removes another.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	int32_t m_Id = -1;
	int32_t m_Channel = -1;
	int32_t m_By = -1;
};
