// The lobby server's message of the day, sent after each login ("motd"); the lobby client's
// connection handler takes it. A message of several lines arrives whole.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <string>

class CMotdCommand : public CMetaserverReply
{
public:
	CMotdCommand();
	CMotdCommand(std::string text, uint32_t host, uint16_t port);

	// The base members, then "chattext".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the text to the connection handler.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetText() const { return m_Text; }

private:
	std::string m_Text;
};
