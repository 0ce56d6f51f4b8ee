// "chat_user_joined": a machine's player enters the chat under a name, which becomes unique by a number.
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>

class CChatUserJoinedCommand : public CChatCommand
{
public:
	CChatUserJoinedCommand();
	CChatUserJoinedCommand(std::string name, int32_t id);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// Only for the sender's own machine.
	bool IsAllowedFrom(int32_t machine) const override { return m_Id == machine; }

private:
	std::string m_Name;
	int32_t m_Id = -1;
};
