// "chat_user_left": a user's machine left the game; the user leaves every channel and the user list.
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>

class CChatUserLeftCommand : public CChatCommand
{
public:
	CChatUserLeftCommand();
	explicit CChatUserLeftCommand(int32_t id);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// The host posts it for machines that left; a client only for itself.
	bool IsAllowedFrom(int32_t machine) const override { return m_Id == machine; }

private:
	int32_t m_Id = -1;
};
