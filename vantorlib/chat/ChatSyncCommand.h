// "chat_sync": the host's model of users and channels, which a machine that joins the chat adds to its own.
#pragma once

#include "chat/ChatCommand.h"
#include "chat/ChatSyncChannel.h"

#include <cstdint>
#include <vector>

class CChatSyncCommand : public CChatCommand
{
public:
	// A snapshot of the global chat window; empty without one.
	CChatSyncCommand();

	// "user" names, "userslist" ids in the same order, "channel" blocks, "id" the next channel id.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// The host alone sends it.
	bool IsAllowedFrom(int32_t) const override { return false; }

private:
	std::vector<std::string> m_UserNames;
	std::vector<int32_t> m_UserIds;
	std::vector<CChatSyncChannel> m_Channels;
	int32_t m_NextChannelId = 0;
};
