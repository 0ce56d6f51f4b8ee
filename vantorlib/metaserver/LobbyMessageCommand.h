// What a lobby user typed ("message"): a chat line for his channel, or a slash command.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

class CLobbyMessageCommand : public CMetaserverCommand
{
public:
	CLobbyMessageCommand();
	CLobbyMessageCommand(std::string text, uint32_t userId, std::string user, std::string_view password);

	// The user fields, "chattext" and "user" (the sender's database id).
	void WriteMembers(CScriptWriter& writer) const override;
	// The text is cut to the lobby's text limit.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user, when the id is his, handles the text.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetText() const { return m_Text; }

private:
	std::string m_Text;
	uint32_t m_UserId = 0;
};
