// A chat line the lobby server sends a client ("distributechat"): a line of a channel, or the
// server's own word to that user; the lobby client's chat window shows it.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <memory>
#include <string>

class CChatLine;

class CDistributeChatCommand : public CMetaserverReply
{
public:
	CDistributeChatCommand();
	// A standard line without user, whose message is the text.
	CDistributeChatCommand(uint32_t host, uint16_t port, std::string text, bool flag);
	// Clones the line.
	CDistributeChatCommand(const CDistributeChatCommand& other);
	~CDistributeChatCommand() override;

	// The base members, the line under its kind's keyword, then "type".
	void WriteMembers(CScriptWriter& writer) const override;
	// A key that names a kind of chat line reads the command's line.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the line to the chat window.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	// Null when the command carries no line.
	const CChatLine* GetLine() const { return m_Line.get(); }
	bool GetFlag() const { return m_Flag; }

private:
	std::unique_ptr<CChatLine> m_Line;
	bool m_Flag = false;
};
