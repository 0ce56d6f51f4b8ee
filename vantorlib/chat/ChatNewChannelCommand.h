// "chat_new_channel": a user opens a channel, alone or with an invited user; the first member is its operator.
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>
#include <vector>

class CChatNewChannelCommand : public CChatCommand
{
public:
	CChatNewChannelCommand();
	CChatNewChannelCommand(std::string name, std::vector<int32_t> members);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// Only with the sender as operator.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	std::string m_Name;
	std::vector<int32_t> m_Members;
};
